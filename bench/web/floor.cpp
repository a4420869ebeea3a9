// The browser bench's second floor: the splash's BMP decoded by the core's
// decoder compiled to WebAssembly, on the page's thread, as the program
// decodes it (bench/web/wasm-floor.html draws the pixels). Nothing else of
// the program is in it.

#include "model/Bitmap.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <span>

// The pixels of the BMP `file` in a canvas's byte order, its width and
// height in `size[0]` and `size[1]`; null for a file the decoder refuses.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint32_t* floor_decode(const std::byte* file, int bytes, int* size)
{
    const std::span picture(file, std::size_t(bytes));
    const auto shape = korvello::bitmapSize(picture);
    if (!shape)
        return nullptr;
    auto* pixels = static_cast<std::uint32_t*>(std::malloc(std::size_t(shape->width) * std::size_t(shape->height) * 4));
    if (!pixels || !korvello::decodeBitmap(picture, {0, 0, shape->width, shape->height}, pixels, shape->width,
                                           korvello::PixelWord::Xbgr)) {
        std::free(pixels);
        return nullptr;
    }
    size[0] = shape->width;
    size[1] = shape->height;
    return pixels;
}
