#pragma once
// The embedded pictures, decoded on request. Each window decodes what it
// names when it is built and lets go of it when it is destroyed.

#include <QIcon>
#include <QImage>

#include <string_view>

namespace korvello::platform {

// A null image for a name that is not a bitmap of the program.
QImage pictureImage(std::string_view name);
// Both sizes of the icon, with their transparency; a null icon for a name that
// is not an icon of the program.
QIcon pictureIcon(std::string_view name);

} // namespace korvello::platform
