#pragma once
// A picture drawn at a window's scale (model/Paint.h, PictureOp): enlarged,
// each picture pixel a block of whole device pixels; shrunk (a browser
// zoomed out, or a phone's viewport narrower than the layout), each device
// pixel the average of the picture pixels it covers, each weighted by how
// much of it lies under the device pixel, so that no thin line of a picture
// is lost. Decoded pictures are 32-bit words whose four bytes are averaged
// apart, so either byte order (model/Bitmap.h, PixelWord) comes out right.

#include "model/Geometry.h"

#include <cstddef>
#include <cstdint>

namespace korvello {

// Writes `width` x `height` words to `out` (rows `outRowWords` apart): the
// picture's `part` drawn that large. `picture` holds its words top row
// first, rows `pictureRowWords` apart; `part` lies within it and is not
// empty. Along each axis on its own: where the drawn length is at least the
// part's, device pixel d shows picture pixel part's start +
// picturePixelAt(d, ...); where it is shorter, the weighted average.
void scalePicturePart(const std::uint32_t* picture, std::ptrdiff_t pictureRowWords, const Rect& part, int width,
                      int height, std::uint32_t* out, std::ptrdiff_t outRowWords);

} // namespace korvello
