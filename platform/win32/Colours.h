#pragma once
// Colours as painted on Windows: system colours from the desktop's scheme at
// the time of painting.

#include "model/Borders.h"
#include "model/Scheme.h"

#include <windows.h>

namespace korvello::win32 {

// The desktop's scheme as it stands now (a contrast theme changes it).
Scheme currentScheme();

inline COLORREF colorRef(Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }
inline COLORREF painted(Colour colour) { return colorRef(resolve(colour, currentScheme())); }

// The desktop's highlight colour, the accent of a tab strip's drawing.
Rgb highlight();
// The desktop's colours of three-dimensional edges and of a flat border.
EdgeColours edges();

} // namespace korvello::win32
