// decodeBitmap on any bytes, for any part. The input is the file; its last
// 16 bytes also give the part (left, top, width and height, 32 bits each,
// least significant byte first) and the byte before them the order of a
// pixel's channels, so that the project's pictures serve as seeds as they
// are. The decoder must take exactly the parts that lie within the picture,
// write their pixels and nothing past them, and leave everything as it was
// where it refuses.

#include "model/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint32_t kUntouched = 0xdeadbeef;

std::int32_t wordAt(const std::uint8_t* at)
{
    return std::int32_t(std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
                        std::uint32_t(at[3]) << 24);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvello;
    if (size < 17)
        return 0;
    const std::uint8_t* const tail = data + size - 16;
    const Rect part{wordAt(tail), wordAt(tail + 4), wordAt(tail + 8), wordAt(tail + 12)};
    const PixelWord order = (tail[-1] & 1) != 0 ? PixelWord::Xbgr : PixelWord::Xrgb;
    const std::span<const std::byte> file(reinterpret_cast<const std::byte*>(data), size);

    const auto picture = bitmapSize(file);
    const bool inside = picture && part.left >= 0 && part.top >= 0 && part.width >= 0 && part.height >= 0 &&
                        std::int64_t(part.left) + part.width <= picture->width &&
                        std::int64_t(part.top) + part.height <= picture->height;
    // A word past the part's last, which must stay as it was.
    std::vector<std::uint32_t> pixels(inside ? std::size_t(part.width) * std::size_t(part.height) + 1 : 1, kUntouched);
    const bool decoded = decodeBitmap(file, part, pixels.data(), part.width, order);
    if (decoded != inside || pixels.back() != kUntouched)
        std::abort();
    if (decoded)
        for (std::size_t i = 0; i + 1 < pixels.size(); ++i)
            if (pixels[i] >> 24 != 0xff)
                std::abort();
    return 0;
}
