#include "platform/web/Pictures.h"

#include "model/Bitmap.h"
#include "model/PictureAssets.h"
#include "platform/web/Page.h"

#include <string>

namespace korvello::web {

void Pictures::fetchFirst(std::string_view first, std::function<void()> arrived)
{
    first_ = first;
    arrived_ = std::move(arrived);
    page_fetchPicture(std::string(first).c_str());
}

void Pictures::fetchOthers()
{
    for (const PictureAsset& asset : kPictureAssets)
        if (asset.kind == PictureKind::Bitmap && asset.name != first_)
            page_fetchPicture(std::string(asset.name).c_str());
}

void Pictures::arrive(std::string_view name, std::span<const std::byte> file)
{
    const PictureAsset* asset = findPictureAsset(name);
    const auto size = bitmapSize(file);
    if (!asset || !size)
        return;
    const std::size_t count = std::size_t(size->width) * std::size_t(size->height);
    // Left unset: the decoder writes every word, and filling half a
    // megabyte first was the slowest step of the splash's first paint.
    DecodedPicture picture{size->width, size->height, std::unique_ptr<std::uint32_t[]>(new std::uint32_t[count])};
    if (!decodeBitmap(file, {0, 0, size->width, size->height}, picture.pixels.get(), size->width, PixelWord::Xbgr))
        return;
    decoded_[asset->name] = std::move(picture);
    if (arrived_)
        arrived_();
}

const DecodedPicture* Pictures::find(std::string_view name) const
{
    const auto at = decoded_.find(name);
    return at == decoded_.end() ? nullptr : &at->second;
}

} // namespace korvello::web
