/*
 * Asks the page for the site's files in stages and follows each until it has come or failed. The
 * two public read calls go through read, which notes the path in reading_ and hands the file to
 * the page. The page answers with arrived or failed, and both end in settle, which takes the path
 * out again. Once nothing is under way, settle starts the last picture or tells the page that all
 * is read.
 */
#include "platform/web/SiteReads.h"

#include "model/PictureAssets.h"
#include "platform/web/Page.h"
#include "platform/web/SiteFiles.h"

#include <algorithm>
#include <string>
#include <utility>

namespace korvello::web {

namespace {

constexpr std::string_view kSplash = "SplashPicture";
constexpr std::string_view kLast = "SponsorPagePicture";

// Where the site keeps a picture.
std::string picturePath(std::string_view name) { return "pictures/" + std::string(name) + ".webp"; }

} // namespace

const std::vector<SiteReads::Wanted>& SiteReads::everything()
{
    // Built on the first call and unchanged afterwards, so the pointers find returns into it stay
    // valid.
    static const std::vector<Wanted> files = [] {
        std::vector<Wanted> all{
            {"fonts/LiberationSans-Regular.woff2", Kind::Font, "Liberation Sans", 0, false},
            {"fonts/LiberationSans-Bold.woff2", Kind::Font, "Liberation Sans", 0, true},
            {"fonts/texgyreadventor-bold.woff2", Kind::Font, "TeX Gyre Adventor", 0, true},
            {"icons/MainWindowIcon-16.png", Kind::Icon, "MainWindowIcon", 16},
            {"icons/MainWindowIcon-32.png", Kind::Icon, "MainWindowIcon", 32},
        };
        for (const PictureAsset& asset : kPictureAssets)
            if (asset.kind == PictureKind::Bitmap)
                all.push_back({picturePath(asset.name), Kind::Picture, asset.name});
        return all;
    }();
    return files;
}

const SiteReads::Wanted* SiteReads::find(std::string_view path) const
{
    const std::vector<Wanted>& all = everything();
    const auto at = std::find_if(all.begin(), all.end(), [path](const Wanted& w) { return w.path == path; });
    return at == all.end() ? nullptr : &*at;
}

void SiteReads::readSplash()
{
    for (const Wanted& wanted : everything())
        if (wanted.kind == Kind::Picture && wanted.name == kSplash)
            read(wanted);
}

// The sponsorship page's picture waits for the rest, so that on a slow line
// the main window's files do not share it with a picture no one sees yet.
void SiteReads::readTheRest()
{
    for (const Wanted& wanted : everything())
        if (wanted.name != kSplash && wanted.name != kLast)
            read(wanted);
    // A file without a table entry settles inside read, so settle may already have asked for the
    // last picture; the exchange keeps it from being asked for twice.
    if (reading_.empty() && !std::exchange(readingLast_, true))
        read(*find(picturePath(kLast)));
}

void SiteReads::read(const Wanted& wanted)
{
    // Without an entry there is no length to read to, so the file counts as failed and the page is
    // not asked.
    const SiteFile* file = siteFile(wanted.path);
    if (!file)
        return settle(wanted, false);
    reading_.push_back(wanted.path);
    const std::string& path = wanted.path;
    const int length = int(file->length);
    switch (wanted.kind) {
    case Kind::Picture:
        return page_readPicture(path.c_str(), length, std::string(wanted.name).c_str());
    case Kind::Font:
        return page_readFont(path.c_str(), length, std::string(wanted.name).c_str(), wanted.bold);
    case Kind::Icon:
        return page_readIcon(path.c_str(), length, wanted.size);
    }
}

bool SiteReads::arrived(std::string_view path, std::span<const std::byte> bytes)
{
    const Wanted* wanted = find(path);
    const SiteFile* file = siteFile(path);
    if (!wanted || std::find(reading_.begin(), reading_.end(), wanted->path) == reading_.end())
        return false;
    // The digest is checked before the decoder sees a byte, and a picture must decode as well to
    // count as good.
    const bool good = file && isExactly(*file, bytes) &&
                      (wanted->kind != Kind::Picture || pictures_.arrive(wanted->name, bytes));
    settle(*wanted, good);
    return good;
}

void SiteReads::failed(std::string_view path)
{
    if (const Wanted* wanted = find(path))
        settle(*wanted, false);
}

void SiteReads::settle(const Wanted& wanted, bool arrived)
{
    std::erase(reading_, wanted.path);
    if (!arrived) {
        // A picture that arrive has refused is refused again here without effect; this call is for
        // those that never got that far.
        if (wanted.kind == Kind::Picture)
            pictures_.refuse(wanted.name);
        page_tell(wanted.kind == Kind::Picture ? "pictures" : wanted.kind == Kind::Font ? "fonts" : "icons");
    }
    // A font or an icon is drawn once the page has it ready
    // (korvello_fontArrived, korvello_iconArrived).
    if (wanted.kind == Kind::Picture)
        settled_();
    if (!reading_.empty())
        return;
    // When the splash ends alone, neither branch runs and the rest waits for readTheRest. The flag
    // is set before read because a last picture without a table entry settles within that call,
    // and the inner settle must then reach page_allRead.
    if (!readingLast_ && wanted.name != kSplash) {
        readingLast_ = true;
        read(*find(picturePath(kLast)));
    } else if (readingLast_) {
        page_allRead();
    }
}

} // namespace korvello::web
