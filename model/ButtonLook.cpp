#include "model/ButtonLook.h"

namespace korvello {

ButtonLook buttonLook(int width, int height, bool down, const EdgeColours& edges, Rgb face)
{
    ButtonLook look;
    look.fills.push_back({{0, 0, width, height}, face});
    // The sunken edge's rings with their shades turned round light up the
    // same rings raised.
    const EdgeColours raised{.dark = edges.light,
                             .light = edges.shadow,
                             .shadow = edges.midlight,
                             .midlight = edges.dark,
                             .text = edges.text};
    const std::vector<Fill> rings =
        borderFills(width, height, BorderStyle::FixedSingle, Appearance::ThreeD, down ? edges : raised);
    look.fills.insert(look.fills.end(), rings.begin(), rings.end());
    look.focusMark = {3, 3, width - 6, height - 6};
    look.captionShift = down ? Point{1, 1} : Point{0, 0};
    return look;
}

} // namespace korvello
