#pragma once
// The program's pictures are stored as Windows BMP files: uncompressed, 1 or
// 24 bits a pixel, rows bottom-up and padded to whole 32-bit words. Decoding
// them here, straight into the words a window paints from, costs a tenth of
// a general image reader's work, and a window can take only the part of a
// picture it shows.

#include "model/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace korvello {

struct BitmapSize {
    int width = 0;  // pixels
    int height = 0; // pixels
    constexpr bool operator==(const BitmapSize&) const = default;
};

// The size of the picture in `file`, if it is a BMP file of that kind and
// holds every pixel and palette entry it declares; nothing otherwise.
std::optional<BitmapSize> bitmapSize(std::span<const std::byte> file);

// How a decoded pixel's word holds its channels.
enum class PixelWord {
    Xrgb, // 0xffRRGGBB, as a desktop's images take them
    Xbgr, // 0xffBBGGRR: red, green, blue, alpha in memory order on a little-endian machine, as a canvas takes them
};

// Writes the pixels of `part` of the picture in `file` as `order` words,
// its top row first, each row `rowWords` words after the one before. False,
// with nothing written, where bitmapSize() refuses the file or `part` does
// not lie within the picture.
bool decodeBitmap(std::span<const std::byte> file, const Rect& part, std::uint32_t* pixels, std::ptrdiff_t rowWords,
                  PixelWord order = PixelWord::Xrgb);

} // namespace korvello
