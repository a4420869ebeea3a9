#pragma once
// The browser's site serves the program's pictures as lossless WebP files,
// about 40% of their BMP bytes. The program decodes them here, as it decodes
// BMP files, so that it has every pixel exact whatever the browser does to
// the pixels a canvas gives back.

#include "model/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace korvello {

// The size the header of `file` states, if it is a lossless WebP file of the
// simple kind: a RIFF 'WEBP' file that holds one 'VP8L' chunk and ends with
// it. Nothing for any other file, lossy ('VP8 '), extended ('VP8X') and
// animated ones included.
std::optional<BitmapSize> losslessWebPSize(std::span<const std::byte> file);

// Writes the pixels of the picture in `file` as `order` words, alpha 0xff
// (the pictures are opaque), its top row first, each row `rowWords` words
// after the one before. False, with nothing written, where
// losslessWebPSize() refuses the file or states another size than
// `expected`, and where its pixel data is cut short, corrupt, or followed by
// bytes it does not use. The working memory comes from `expected`, never
// from what the file says: a few times the pixels' own at most.
bool decodeLosslessWebP(std::span<const std::byte> file, BitmapSize expected, std::uint32_t* pixels,
                        std::ptrdiff_t rowWords, PixelWord order = PixelWord::Xrgb);

} // namespace korvello
