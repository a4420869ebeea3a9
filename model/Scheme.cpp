/*
 * Turns described colours into painted RGB values and keeps text legible: readable resolves a pair
 * through the scheme, measures its contrast, and resolves a system colour again through
 * kClassicScheme when the pair falls short.
 */
#include "model/Scheme.h"

#include <algorithm>
#include <cmath>

namespace korvello {

Rgb resolve(Colour colour, const Scheme& scheme)
{
    if (!colour.isSystem())
        return {colour.red(), colour.green(), colour.blue()};
    switch (static_cast<SystemColour>(colour.systemIndex())) {
    case SystemColour::WindowBackground:
        return scheme.windowBackground;
    case SystemColour::WindowText:
        return scheme.windowText;
    case SystemColour::ButtonFace:
        return scheme.buttonFace;
    case SystemColour::ButtonText:
        return scheme.buttonText;
    }
    // Reached by a system index without a case above, which paints as window text.
    return scheme.windowText;
}

namespace {

double luminance(Rgb c)
{
    const auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
}

} // namespace

double contrastRatio(Rgb a, Rgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TextColours readable(Colour text, Colour ground, const Scheme& scheme, double minimum)
{
    TextColours painted{resolve(text, scheme), resolve(ground, scheme)};
    // Two system colours leave here whatever their contrast, so at most one of the replacements
    // below runs. White scheme text on a fixed white ground measures 1, turns black and then
    // measures 21.
    if (contrastRatio(painted.text, painted.ground) >= minimum || (text.isSystem() && ground.isSystem()))
        return painted;
    if (text.isSystem())
        painted.text = resolve(text, kClassicScheme);
    if (ground.isSystem())
        painted.ground = resolve(ground, kClassicScheme);
    return painted;
}

} // namespace korvello
