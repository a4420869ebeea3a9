#pragma once
// The program's icon as a desktop's icon theme wants it: one PNG per size.

#include <QByteArray>
#include <QImage>

#include <array>
#include <map>

namespace korvello::artwork {

// The sizes, in pixels square, that the desktop gets. 16 and 32 are the two
// images of MainWindowIcon; the larger ones are drawn from the same design.
inline constexpr std::array kDesktopIconSizes = {16, 32, 48, 64, 128, 256};

// The icon at a size larger than the window icon's: the design scaled to fill
// the image, centred, with its edges antialiased. ARGB32, not premultiplied.
QImage drawLargeIcon(int size);

// Every size of kDesktopIconSizes. 16 and 32 are read back from
// MainWindowIcon's stored file, so the desktop shows exactly what the title
// bar shows. Throws std::runtime_error if that file cannot be read.
std::map<int, QImage> drawDesktopIcons();

// The executable's own icon on Windows: the desktop's sizes and 24, at which
// the taskbar and Explorer show it at 150%.
inline constexpr std::array kProgramIconSizes = {16, 24, 32, 48, 64, 128, 256};
QByteArray programIconFile();

} // namespace korvello::artwork
