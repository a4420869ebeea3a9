#pragma once
// The shades of a three-dimensional look, all made from one face colour so
// that any back colour gets edges that show on it. Each is the face with its
// value (the largest of its channels, in HSV) scaled: light 3/2, dark 2/3,
// shadow 1/3, behind 100/115. A light shade that would pass full value keeps
// full value and loses as much saturation instead, so white's light is white
// and a pale colour turns paler. The arithmetic runs at 16 bits a channel,
// hue in hundredths of a degree, each result rounded to the nearest.

#include "model/Scheme.h"
#include "model/TabStrip.h"

namespace korvello {

// The value times `percent`/100, or divided by it.
Rgb lighter(Rgb colour, int percent);
Rgb darker(Rgb colour, int percent);

// The shade of a tab strip's drawing for a container whose face is `face`;
// the accent is the desktop's highlight colour.
Rgb shadeOf(Shade shade, Rgb face, Rgb accent);

} // namespace korvello
