#pragma once
// The main window's icon: three yellow blades on a black disc.

#include <QImage>

namespace korvello::artwork {

// The icon at `size` pixels square (32 or 16), in ARGB32 with alpha 0 outside
// the disc and only colours of the icon palette inside: black, yellow and, at
// 16 pixels, olive on the blades' edges.
QImage drawMainWindowIcon(int size);

} // namespace korvello::artwork
