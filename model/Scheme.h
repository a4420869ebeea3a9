#pragma once
// Colour values as painted: a fixed colour as it stands, a system colour from
// the desktop's scheme. The descriptions fix some grounds (a white page) and
// leave text to the scheme; in a dark or high-contrast scheme that text
// would be light on the fixed white. Where a pair would not read, the
// system colour of the two falls back to its classic desktop value.

#include "model/Colour.h"

namespace korvello {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

// The desktop's colours for the system colour indexes the windows use.
struct Scheme {
    Rgb windowBackground;
    Rgb windowText;
    Rgb buttonFace;
    Rgb buttonText;
};

// The classic desktop's scheme, which every fixed colour of the
// descriptions was chosen against.
inline constexpr Scheme kClassicScheme{
    .windowBackground = {255, 255, 255},
    .windowText = {0, 0, 0},
    .buttonFace = {192, 192, 192},
    .buttonText = {0, 0, 0},
};

Rgb resolve(Colour colour, const Scheme& scheme);

// WCAG 2 contrast ratio, 1 to 21.
double contrastRatio(Rgb a, Rgb b);

// Body text must reach 4.5:1 against its ground; the small turned captions
// of a tab strip 3:1, as large text.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kCaptionContrast = 3.0;

struct TextColours {
    Rgb text;
    Rgb ground;
};

// `text` over `ground` as the scheme paints them, unless that pair falls
// below `minimum`: then whichever of the two is a system colour takes its
// classic value (both system colours: the scheme's own pair is kept, its
// makers chose it).
TextColours readable(Colour text, Colour ground, const Scheme& scheme, double minimum);

} // namespace korvello
