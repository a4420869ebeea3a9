#include "platform/web/PictureImages.h"

#include "model/PictureScaling.h"
#include "platform/web/Page.h"

#include <cstdint>
#include <vector>

namespace korvello::web {

// At the core's scale (model/PictureScaling.h), so every ratio gives the
// blocks the desktop gives, and a shrunk picture keeps its thin lines. A
// part the decoded picture does not hold whole is not drawn: the part comes
// from the picture table, the pixels from a file.
void PictureImages::draw(const PictureOp& op, const Rect& drawn)
{
    const Key key{op.picture, op.part.left, op.part.top, op.part.width, op.part.height, op.rect.width, op.rect.height};
    const auto made = made_.find(key);
    if (made != made_.end() && made->second >= 0)
        return page_drawImage(made->second, drawn.left - op.rect.left, drawn.top - op.rect.top, drawn.width,
                              drawn.height, drawn.left, drawn.top);
    const DecodedPicture* decoded = pictures_.find(op.picture);
    if (!decoded || op.part.width <= 0 || op.part.height <= 0 || op.rect.width <= 0 || op.rect.height <= 0 ||
        intersect({0, 0, decoded->width, decoded->height}, op.part) != op.part)
        return;
    if (made == made_.end() && op.rect.width == op.part.width && op.rect.height == op.part.height) {
        // Drawn as it is: straight from the decoded picture, placed so that
        // the part falls on the rectangle.
        made_.emplace(key, -1);
        return page_putPixelsPart(decoded->pixels.get(), decoded->width, decoded->height, op.rect.left - op.part.left,
                                  op.rect.top - op.part.top, op.part.left + drawn.left - op.rect.left,
                                  op.part.top + drawn.top - op.rect.top, drawn.width, drawn.height);
    }
    std::vector<std::uint32_t> pixels(std::size_t(op.rect.width) * std::size_t(op.rect.height));
    scalePicturePart(decoded->pixels.get(), decoded->width, op.part, op.rect.width, op.rect.height, pixels.data(),
                     op.rect.width);
    if (made == made_.end()) {
        made_.emplace(key, -1);
        return page_putPixelsPart(pixels.data(), op.rect.width, op.rect.height, op.rect.left, op.rect.top,
                                  drawn.left - op.rect.left, drawn.top - op.rect.top, drawn.width, drawn.height);
    }
    made->second = page_makeImage(pixels.data(), op.rect.width, op.rect.height);
    draw(op, drawn);
}

} // namespace korvello::web
