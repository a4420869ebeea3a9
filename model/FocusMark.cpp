/*
 * Lists the dotted outline of a rectangle pixel by pixel, and picks for each dot over a picture
 * the colour that stands out there.
 */
#include "model/FocusMark.h"

namespace korvello {

std::vector<Point> focusMarkDots(const Rect& rect)
{
    std::vector<Point> dots;
    if (rect.width <= 0 || rect.height <= 0)
        return dots;
    const auto dot = [&](int x, int y) {
        if ((x + y) % 2 == 1)
            dots.push_back({x, y});
    };
    const int last = rect.bottom() - 1;
    for (int x = rect.left; x < rect.right(); ++x) {
        dot(x, rect.top);
        if (last != rect.top)
            dot(x, last);
    }
    // The rows above already hold the corners, so the sides leave them out and no dot is listed
    // twice. A 3 by 3 rectangle at 0,0 gives four dots: (1,0), (1,2), (0,1) and (2,1).
    for (int y = rect.top + 1; y < last; ++y) {
        dot(rect.left, y);
        if (rect.right() - 1 != rect.left)
            dot(rect.right() - 1, y);
    }
    return dots;
}

Rgb focusDotOver(Rgb beneath)
{
    constexpr Rgb black{0, 0, 0};
    constexpr Rgb white{255, 255, 255};
    return contrastRatio(black, beneath) >= contrastRatio(white, beneath) ? black : white;
}

} // namespace korvello
