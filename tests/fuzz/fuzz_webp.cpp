// decodeLosslessWebP on any bytes, expecting the size the file's own header
// states (up to 1024x1024 pixels, which bounds the memory a run may take).
// A file decoded in one order of a pixel's channels must decode in the
// other, to the same pixels with blue and red changed places, alpha 0xff;
// the words between rows and past the last stay as they were, and a file
// refused leaves every word as it was. Expecting another size is refused.

#include "model/WebP.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint32_t kUntouched = 0xdeadbeef;
constexpr int kLargestSide = 1024; // pixels

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvello;
    const std::span<const std::byte> file(reinterpret_cast<const std::byte*>(data), size);
    const auto stated = losslessWebPSize(file);
    if (!stated || stated->width > kLargestSide || stated->height > kLargestSide)
        return 0;
    const BitmapSize expected = *stated;
    if (decodeLosslessWebP(file, {expected.width, expected.height + 1}, nullptr, expected.width))
        std::abort();

    // Each row a word wider than the picture, and a word past the last row.
    const std::ptrdiff_t rowWords = expected.width + 1;
    const std::size_t words = std::size_t(rowWords) * std::size_t(expected.height) + 1;
    std::vector<std::uint32_t> desktop(words, kUntouched);
    std::vector<std::uint32_t> canvas(words, kUntouched);
    const bool decoded = decodeLosslessWebP(file, expected, desktop.data(), rowWords, PixelWord::Xrgb);
    if (decodeLosslessWebP(file, expected, canvas.data(), rowWords, PixelWord::Xbgr) != decoded)
        std::abort();
    for (std::size_t i = 0; i < words; ++i) {
        const bool pixel = decoded && i + 1 < words && std::ptrdiff_t(i) % rowWords < expected.width;
        const std::uint32_t word = desktop[i];
        const std::uint32_t swapped = (word & 0xff00ff00u) | (word & 0xff) << 16 | (word >> 16 & 0xff);
        if (pixel ? word >> 24 != 0xff || canvas[i] != swapped : word != kUntouched || canvas[i] != kUntouched)
            std::abort();
    }
    return 0;
}
