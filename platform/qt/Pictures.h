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
// Both sizes of the icon, with their transparency; a null icon for a name that
// is not an icon of the program.
QIcon pictureIcon(std::string_view name);

} // namespace korvello::platform
