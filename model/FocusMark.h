#pragma once
// The mark of the keyboard focus: a rectangle of every other pixel, one
// pixel inside the control's edges, as the tab strips and the clickable
// picture box draw it.

#include "model/Geometry.h"
#include "model/Scheme.h"

#include <vector>

namespace korvello {

// Pixels of the control, the dots of a mark round `rect` (its last column
// and row included): the pixels along its edges whose column and row add up
// to an odd number. One checkerboard counted from the control's top-left
// corner, so marks of any place and size, and a mark redrawn after the tab
// moved, keep the same dots.
std::vector<Point> focusMarkDots(const Rect& rect);

// A dot over a picture, which may be light in one place and dark in the
// next: black or white, whichever stands out more from the pixel beneath it
// (the higher contrast ratio; black on a tie).
Rgb focusDotOver(Rgb beneath);

} // namespace korvello
