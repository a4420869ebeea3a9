#pragma once
// The scale a window is drawn at. Its monitor's own scale, unless the window
// would not fit the monitor's work area at it: then the largest of the
// desktop's scales below that fits (they go in steps of 25%, 24 dots per
// inch), so that every control can be reached; and never below the 96 dots
// per inch the layout was drawn for, where it is whole on any screen the
// description's 800x600 fits.

#include <functional>

namespace korvello {

inline constexpr int kLayoutDpi = 96;
inline constexpr int kScaleStepDpi = 24;

// `fits(dpi)`: the window's outer frame at that scale lies within the work
// area.
int fittingDpi(int monitorDpi, const std::function<bool(int dpi)>& fits);

} // namespace korvello
