#pragma once
// Colours as painted on Windows: the desktop's system colours, read afresh
// each time a window's paint list is made (a contrast theme changes them).

#include "flow/Binding.h"

#include <windows.h>

namespace korvello::win32 {

inline COLORREF colorRef(Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

// The scheme, the highlight (a tab strip's accent) and the edges of
// borders, panels and push buttons, from GetSysColor.
DesktopColours desktopColours();

} // namespace korvello::win32
