#pragma once
// A push button in the classic raised look, for a surface that has no button
// of its own (a browser's canvas): two rings round a flat face, lit from the
// top left, sunken while the button is held down.

#include "model/Borders.h"
#include "model/Geometry.h"

#include <vector>

namespace korvello {

struct ButtonLook {
    std::vector<Fill> fills; // the face, then the rings, in painting order
    Rect focusMark;          // the rectangle of the focus mark's dots
    Point captionShift;      // how far the caption moves off the centre
};

// Pixels at 96 dpi, in a button `width` by `height`: up, an outer ring light
// above and to the left and in the darkest shadow below and to the right,
// and an inner ring in the lighter and the plain shadow; held down, the
// sunken edge of a picture box, with the caption one pixel right and down.
// The focus mark lies one pixel inside the rings.
ButtonLook buttonLook(int width, int height, bool down, const EdgeColours& edges, Rgb face);

} // namespace korvello
