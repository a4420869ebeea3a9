// The browser's picture path on any bytes, as a server may send them: a file
// taken for one of the program's pictures (Pictures::arrive: the picture
// table's size, then the core's decoder), then a picture operation of a
// paint list drawn from it (PictureImages::draw), twice, as the canvas
// draws a part it has drawn before from an image of the page. The
// operation's part and sizes come from the input too, as a paint list's
// come from the picture table and not from the file. The page's functions
// here read every word the real page would take: a part that is not within
// the decoded pixels must never reach them.
//
// Input: a byte choosing the picture, eight 16-bit little-endian numbers
// (the part's left, top, width and height; the drawn width and height; the
// drawn rectangle's left and top), then the file.

#include "model/PictureAssets.h"
#include "platform/web/PictureImages.h"
#include "platform/web/Pictures.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Pixels: drawn sizes up to this, which bounds a run's memory.
constexpr int kLargestDrawn = 2048;
volatile std::uint32_t touched = 0;

void touch(const std::uint32_t* pixels, int width, int height)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < std::size_t(width) * std::size_t(height); ++i)
        sum += pixels[i];
    touched = touched + sum;
}

std::vector<const korvello::PictureAsset*> bitmaps()
{
    std::vector<const korvello::PictureAsset*> found;
    for (const korvello::PictureAsset& asset : korvello::kPictureAssets)
        if (asset.kind == korvello::PictureKind::Bitmap)
            found.push_back(&asset);
    return found;
}

int number(const std::uint8_t* at) { return int(std::int16_t(std::uint16_t(at[0] | at[1] << 8))); }

} // namespace

// The page's side, as the canvas takes the words (platform/web/page.js).
extern "C" {
void page_putPixelsPart(const std::uint32_t* pixels, int width, int height, int, int, int, int, int, int)
{
    touch(pixels, width, height);
}
int page_makeImage(const std::uint32_t* pixels, int width, int height)
{
    touch(pixels, width, height);
    return 1;
}
void page_drawImage(int, int, int, int, int, int, int) {}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvello;
    constexpr std::size_t kHeader = 1 + 8 * 2;
    if (size < kHeader)
        return 0;
    static const std::vector<const PictureAsset*> pictures = bitmaps();
    const PictureAsset& asset = *pictures[data[0] % pictures.size()];
    const std::uint8_t* n = data + 1;
    const Rect part{number(n), number(n + 2), number(n + 4), number(n + 6)};
    const int width = number(n + 8);
    const int height = number(n + 10);
    if (width > kLargestDrawn || height > kLargestDrawn)
        return 0;
    const Rect rect{number(n + 12), number(n + 14), width, height};
    web::Pictures decoded;
    decoded.arrive(asset.name, std::span(reinterpret_cast<const std::byte*>(data + kHeader), size - kHeader));
    web::PictureImages images(decoded);
    const PictureOp op{asset.name, part, rect, rect};
    const Rect drawn = intersect(rect, {0, 0, kLargestDrawn, kLargestDrawn});
    if (drawn.width <= 0 || drawn.height <= 0)
        return 0;
    images.draw(op, drawn);
    images.draw(op, drawn);
    return 0;
}
