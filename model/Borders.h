#pragma once
// The border of a PictureBox or a Label as filled rectangles in finished
// colours, so every surface draws the same edge with one primitive.

#include "model/Description.h"
#include "model/Geometry.h"
#include "model/Scheme.h"

#include <vector>

namespace korvello {

// The desktop's colours of a sunken edge, and its text colour for a flat one.
struct EdgeColours {
    Rgb dark;     // the outer ring's top and left
    Rgb light;    // the outer ring's bottom and right
    Rgb shadow;   // the inner ring's top and left
    Rgb midlight; // the inner ring's bottom and right
    Rgb text;     // a flat border's line
};

// The classic desktop's edges, which every fixed colour of the descriptions
// was chosen against.
inline constexpr EdgeColours kClassicEdges{
    .dark = {128, 128, 128},
    .light = {255, 255, 255},
    .shadow = {0, 0, 0},
    .midlight = {223, 223, 223},
    .text = {0, 0, 0},
};

struct Fill {
    Rect rect;
    Rgb colour;
    constexpr bool operator==(const Fill&) const = default;
};

// Pixels of a control `width` by `height`, lit from the top left as the
// desktop's own edges are: a three-dimensional border is two rings, a flat
// one a single ring in the text colour, each ring's bottom and right lines
// taking the corners they share with the top and left. No border, no fill.
std::vector<Fill> borderFills(int width, int height, BorderStyle style, Appearance appearance,
                              const EdgeColours& colours);

} // namespace korvello
