#pragma once
// Where the embedded picture files live in the Qt resource system.

#include <QString>

#include <string_view>

namespace korvello {

// ":/pictures/<name>.bmp" for a bitmap of the picture table and
// ":/pictures/<name>.ico" for the icon; an empty string for any other name.
QString pictureResourcePath(std::string_view name);

} // namespace korvello
