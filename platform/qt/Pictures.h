#pragma once
// The embedded pictures, decoded on request. Each window decodes what it
// names when it is built and lets go of it when it is destroyed.

#include "model/Geometry.h"

#include <QIcon>
#include <QImage>

#include <string_view>

namespace korvello::platform {

// The whole picture, or only `part` of it, in the screen's 32-bit format; a
// null image for a name that is not a bitmap of the program or a part that
// does not lie within the picture.
QImage pictureImage(std::string_view name);
QImage pictureImage(std::string_view name, const Rect& part);
// `picture` enlarged to `size` without smoothing, each pixel a block of
// whole pixels: pixel (x, y) shows the picture's pixel under its centre,
// as picturePixelAt (model/Paint.h) picks it. At a whole ratio every picture
// pixel is an exact square (2x2 at 2); at a fractional one a block of one
// of the two nearest whole sizes (1 or 2 at 1.5): slightly uneven, but the
// picture fills its box as at 96 dpi. Either whole-number choice would break
// the layout there: the smaller leaves a third of the splash window and the
// banners bare background at 1.5, the larger cuts the last bars of the
// lesson's music off at the box's edge.
QImage enlargedPicture(const QImage& picture, QSize size);
// Both sizes of the icon, with their transparency; a null icon for a name that
// is not an icon of the program.
QIcon pictureIcon(std::string_view name);

} // namespace korvello::platform
