#pragma once
// The main window's icon: three yellow blades on a black disc.

#include <QImage>

namespace korvello::artwork {

// The design on its own 32-pixel grid, in pixel-edge coordinates (pixel x
// covers x to x+1): the disc's centre, at (15.5, 15.5), and its radius.
inline constexpr double kIconDesignCentre = 15.5;
inline constexpr double kIconDesignRadius = 15.5;

// Whether the design point (x, y) lies on one of the three blades.
bool insideIconBlade(double x, double y);

// The icon at `size` pixels square (32 or 16), in ARGB32 with alpha 0 outside
// the disc and only colours of the icon palette inside: black, yellow and, at
// 16 pixels, olive on the blades' edges.
QImage drawMainWindowIcon(int size);

} // namespace korvello::artwork
