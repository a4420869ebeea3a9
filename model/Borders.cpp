/*
 * Turns a border style into the one-pixel lines that draw it, four to a ring, with the outer ring
 * first.
 */
#include "model/Borders.h"

namespace korvello {

std::vector<Fill> borderFills(int width, int height, BorderStyle style, Appearance appearance,
                              const EdgeColours& colours)
{
    std::vector<Fill> fills;
    // One ring `inset` pixels into the rectangle.
    const auto ring = [&](int inset, Rgb topLeft, Rgb bottomRight) {
        // In a control of 10 by 6, the ring at inset 1 is 8 by 4: its top line is 7 long, and the
        // right line at x 8 fills the corner.
        const Rect edge{inset, inset, width - 2 * inset, height - 2 * inset};
        fills.push_back({{edge.left, edge.top, edge.width - 1, 1}, topLeft});
        fills.push_back({{edge.left, edge.top, 1, edge.height - 1}, topLeft});
        fills.push_back({{edge.left, edge.bottom() - 1, edge.width, 1}, bottomRight});
        fills.push_back({{edge.right() - 1, edge.top, 1, edge.height}, bottomRight});
    };
    if (style == BorderStyle::None)
        return fills;
    if (appearance == Appearance::ThreeD) {
        ring(0, colours.dark, colours.light);
        ring(1, colours.shadow, colours.midlight);
    } else {
        ring(0, colours.text, colours.text);
    }
    return fills;
}

} // namespace korvello
