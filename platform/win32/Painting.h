#pragma once
// Drawing shared by the controls: borders, the focus mark, labels and images.

#include "model/Description.h"
#include "platform/win32/Scale.h"

#include <windows.h>

namespace korvello::win32 {

void fill(HDC dc, const RECT& rect, COLORREF colour);

// Pixels at 96 dpi of a PictureBox's or Label's border: a sunken edge of
// two, a flat line of one.

// The border inside `outer` (device pixels), each line of it one logical
// pixel wide: sunken, lit from the top left as the desktop's own edges are,
// or a single line in the window text colour.
void drawBorder(HDC dc, const RECT& outer, BorderStyle style, Appearance appearance, const Scale& scale);

// A rectangle of every other pixel, the desktop's mark of the focus.
void drawFocusMark(HDC dc, const RECT& rect, COLORREF colour);
// The same over a picture: each dot black or white, whichever stands out
// from the pixel beneath it.
void drawFocusMarkOver(HDC dc, const RECT& rect);

// A label at `rect` (device pixels) on a container whose ground is `ground`:
// its background when opaque, its border, and its caption wrapped between
// words from the top edge, cut off at the bottom.
void drawLabel(HDC dc, const RECT& rect, const Label& label, Colour ground, const Scale& scale);

} // namespace korvello::win32
