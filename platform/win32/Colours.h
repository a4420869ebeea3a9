#pragma once
// Colours as painted on Windows: system colours from the desktop's scheme at
// the time of painting, and the shades of a three-dimensional look.

#include "model/Scheme.h"
#include "model/TabStrip.h"

#include <windows.h>

namespace korvello::win32 {

// The desktop's scheme as it stands now (a contrast theme changes it).
Scheme currentScheme();

inline COLORREF colorRef(Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }
inline COLORREF painted(Colour colour) { return colorRef(resolve(colour, currentScheme())); }

// The value (HSV) of `colour` times `percent`/100, or divided by it, as
// Qt's QColor::lighter and QColor::darker compute it at 16 bits a channel.
// A lighter colour past full value loses saturation instead.
Rgb lighter(Rgb colour, int percent);
Rgb darker(Rgb colour, int percent);

// The shade of a tab strip's drawing for a container whose face is `face`.
Rgb shadeOf(Shade shade, Rgb face);

} // namespace korvello::win32
