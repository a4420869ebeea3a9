#pragma once
// The scale a window is drawn at. Its monitor's own scale, unless the window
// would not fit the monitor's work area at it: then the largest of the
// desktop's scales below that fits (they go in steps of 25%, 24 dots per
// inch), so that every control can be reached. A desktop never draws a
// window below the 96 dots per inch the layout was drawn for, where it is
// whole on any screen the description's 800x600 fits; a browser's viewport
// is a screen of any size, a phone's too, and there the window goes on below
// 96 to the largest whole scale that fits, so nothing of it is off the screen.

#include <functional>

namespace korvello {

inline constexpr int kLayoutDpi = 96;
inline constexpr int kScaleStepDpi = 24;

// `fits(dpi)`: the window's outer frame at that scale lies within the work
// area. `leastDpi`: the smallest scale allowed, drawn at when none fits;
// kLayoutDpi on a desktop. Where it is below kLayoutDpi, a monitor below 96
// (a browser zoomed out) is drawn at its own scale when the window fits.
int fittingDpi(int monitorDpi, const std::function<bool(int dpi)>& fits, int leastDpi = kLayoutDpi);

} // namespace korvello
