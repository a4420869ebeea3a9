#include "model/Bitmap.h"

#include <array>
#include <cstdlib>

namespace korvello {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40; // the oldest bitmap header; later ones only add to it

// Puts the value together byte by byte, lowest first, so neither the machine's byte order nor
// alignment matters: bytes 54, 0, 0, 0 give 54. The caller must know that `at + 3` lies within the
// file.
std::uint32_t word(std::span<const std::byte> file, std::size_t at)
{
    return std::uint32_t(file[at]) | std::uint32_t(file[at + 1]) << 8 | std::uint32_t(file[at + 2]) << 16 |
           std::uint32_t(file[at + 3]) << 24;
}

std::uint16_t half(std::span<const std::byte> file, std::size_t at)
{
    return std::uint16_t(std::uint16_t(file[at]) | std::uint16_t(file[at + 1]) << 8);
}

struct Layout {
    BitmapSize size;
    int bitsPerPixel = 0;
    bool bottomUp = true;
    std::size_t pixelsAt = 0;
    // Bytes from one stored row to the next, padding included.
    std::size_t rowBytes = 0;
    std::array<std::uint32_t, 2> palette{}; // 1-bit pictures: the colours of a clear and of a set bit
};

std::optional<Layout> layoutOf(std::span<const std::byte> file)
{
    // The length is tested first: the fixed fields read below end at byte 49, within these 54
    // bytes.
    if (file.size() < kFileHeaderBytes + kInfoHeaderBytes || file[0] != std::byte{'B'} || file[1] != std::byte{'M'})
        return std::nullopt;
    const std::uint64_t pixelsAt = word(file, 10);
    const std::uint64_t headerBytes = word(file, 14);
    const auto width = std::int32_t(word(file, 18));
    const auto height = std::int32_t(word(file, 22));
    const int bits = half(file, 28);
    // Far beyond any picture of the program, and small enough that no size
    // below can overflow.
    constexpr std::int32_t kLargest = 1 << 15;
    // A negative height means the rows are stored top first. The lower limit also keeps std::abs
    // away from the one value it cannot negate.
    if (headerBytes < kInfoHeaderBytes || half(file, 26) != 1 || word(file, 30) != 0 || (bits != 1 && bits != 24) ||
        width <= 0 || width > kLargest || height == 0 || height > kLargest || height < -kLargest)
        return std::nullopt;

    Layout layout;
    layout.size = {width, std::abs(height)};
    layout.bitsPerPixel = bits;
    layout.bottomUp = height > 0;
    // Rounds up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, and 271 / 32 * 4 gives
    // 32 bytes, 2 of them padding.
    layout.rowBytes = (std::size_t(width) * std::size_t(bits) + 31) / 32 * 4;
    std::uint64_t headersEnd = kFileHeaderBytes + headerBytes;
    if (bits == 1) {
        const std::uint32_t colours = word(file, 46);
        // Zero stands for the full palette, which is two entries at 1 bit.
        if (colours != 0 && colours != 2)
            return std::nullopt;
        if (headersEnd + 8 > file.size())
            return std::nullopt;
        // An entry is stored as blue, green, red and a spare byte, so read as a word it is already
        // in RRGGBB order; only the top byte is replaced, to make it opaque.
        for (std::size_t i = 0; i < 2; ++i)
            layout.palette[i] = 0xff000000u | (word(file, std::size_t(headersEnd) + 4 * i) & 0xffffffu);
        headersEnd += 8;
    }
    // A gap between headers and pixels is allowed, an overlap is not. The last row's padding must
    // be present too.
    if (pixelsAt < headersEnd || pixelsAt + std::uint64_t(layout.rowBytes) * std::uint64_t(layout.size.height) > file.size())
        return std::nullopt;
    layout.pixelsAt = std::size_t(pixelsAt);
    return layout;
}

} // namespace

std::optional<BitmapSize> bitmapSize(std::span<const std::byte> file)
{
    const auto layout = layoutOf(file);
    return layout ? std::optional(layout->size) : std::nullopt;
}

namespace {

// A stored pixel's blue, green and red as a word of `order`.
template <PixelWord order> constexpr std::uint32_t pixelWord(std::uint32_t blue, std::uint32_t green, std::uint32_t red)
{
    if constexpr (order == PixelWord::Xrgb)
        return 0xff000000u | red << 16 | green << 8 | blue;
    else
        return 0xff000000u | blue << 16 | green << 8 | red;
}

template <PixelWord order>
void decodeRows(const Layout& layout, std::span<const std::byte> file, const Rect& part, std::uint32_t* pixels,
                std::ptrdiff_t rowWords)
{
    // Copies of what the loops read: a word written through `pixels` could
    // otherwise be the layout's, and be read again for every pixel.
    const int height = layout.size.height;
    const bool bottomUp = layout.bottomUp;
    const std::size_t rowBytes = layout.rowBytes;
    const auto* const stored = reinterpret_cast<const unsigned char*>(file.data()) + layout.pixelsAt;
    const auto first = unsigned(part.left);
    const auto end = unsigned(part.right());
    const auto paletteWord = [](std::uint32_t xrgb) {
        return pixelWord<order>(xrgb & 0xffu, xrgb >> 8 & 0xffu, xrgb >> 16 & 0xffu);
    };
    const std::uint32_t clear = paletteWord(layout.palette[0]);
    const std::uint32_t set = paletteWord(layout.palette[1]);
    for (int y = 0; y < part.height; ++y) {
        const int row = part.top + y;
        const unsigned char* source = stored + std::size_t(bottomUp ? height - 1 - row : row) * rowBytes;
        std::uint32_t* out = pixels + std::ptrdiff_t(y) * rowWords;
        if (layout.bitsPerPixel == 24) {
            // Blue, green, red: a byte each.
            for (const unsigned char* in = source + 3 * first; in != source + 3 * end; in += 3)
                *out++ = pixelWord<order>(in[0], in[1], in[2]);
        } else {
            // The leftmost pixel in each byte's highest bit; whole bytes
            // eight pixels at a time.
            unsigned x = first;
            for (; x != end && x % 8 != 0; ++x)
                *out++ = (source[x >> 3] >> (7 - x % 8) & 1) ? set : clear;
            for (; end - x >= 8; x += 8, out += 8) {
                const unsigned bits = source[x >> 3];
                for (unsigned bit = 0; bit < 8; ++bit)
                    out[bit] = (bits >> (7 - bit) & 1) ? set : clear;
            }
            for (; x != end; ++x)
                *out++ = (source[x >> 3] >> (7 - x % 8) & 1) ? set : clear;
        }
    }
}

} // namespace

bool decodeBitmap(std::span<const std::byte> file, const Rect& part, std::uint32_t* pixels, std::ptrdiff_t rowWords,
                  PixelWord order)
{
    const auto layout = layoutOf(file);
    // In 64 bits: a part's right and bottom edges overflow an int at its
    // largest values.
    if (!layout || part.left < 0 || part.top < 0 || part.width < 0 || part.height < 0 ||
        std::int64_t(part.left) + part.width > layout->size.width ||
        std::int64_t(part.top) + part.height > layout->size.height)
        return false;
    if (order == PixelWord::Xrgb)
        decodeRows<PixelWord::Xrgb>(*layout, file, part, pixels, rowWords);
    else
        decodeRows<PixelWord::Xbgr>(*layout, file, part, pixels, rowWords);
    return true;
}

} // namespace korvello
