/*
 * Appends paint operations to one list in the order of the calls, so what lies lower must be added
 * first. Fills and pictures come in logical pixels and are stored in device pixels, while text and
 * focus marks are already placed in device pixels, though a mark's clip is still logical. Empty
 * input adds no operation.
 */
#include "model/PaintList.h"

#include "model/FocusMark.h"

#include <cmath>

namespace korvello {

namespace {

bool isEmpty(const Rect& rect) { return rect.width <= 0 || rect.height <= 0; }

} // namespace

void PaintList::fill(const Rect& logical, Rgb colour, const Rect& clip)
{
    const Rect shown = intersect(logical, clip);
    if (!isEmpty(shown))
        ops.push_back(FillOp{device(shown), colour});
}

void PaintList::fills(const std::vector<Fill>& fills, Point origin, const Rect& clip)
{
    for (const Fill& each : fills)
        fill(moved(each.rect, origin), each.colour, clip);
}

void PaintList::picture(std::string_view name, const Rect& part, Point at, const Rect& clip)
{
    if (name.empty() || isEmpty(part) || isEmpty(intersect(moved({0, 0, part.width, part.height}, at), clip)))
        return;
    // The whole part enlarged once, its length rounded once, from the
    // device pixel its top-left falls on.
    const Rect drawn{scale.px(at.x), scale.px(at.y), scale.px(part.width), scale.px(part.height)};
    // The clip goes beside the drawn rectangle instead of cutting it, as a cut would change the
    // ratio of part to drawn size.
    ops.push_back(PictureOp{name, part, drawn, device(clip)});
}

void PaintList::focusMark(const Rect& mark, Point origin, std::optional<Rgb> colour, const Rect& clip)
{
    const Rect shown = device(clip);
    DotsOp dots{{}, colour};
    // The dots are found from the control's top-left and then moved, so their pattern does not
    // depend on where the control lies.
    for (const Point dot : focusMarkDots(mark)) {
        const Point at{dot.x + origin.x, dot.y + origin.y};
        if (shown.contains(at))
            dots.dots.push_back(at);
    }
    if (!dots.dots.empty())
        ops.push_back(std::move(dots));
}

void PaintList::text(std::string text, const Font& font, Rgb colour, Point origin, const Rect& clip, bool turned)
{
    if (!text.empty() && !isEmpty(clip))
        ops.push_back(TextOp{std::move(text), font, colour, origin, clip, turned});
}

void PaintList::text(std::string text, const Font& font, Rgb colour, double left, double top, const Rect& clip)
{
    if (text.empty() || isEmpty(clip))
        return;
    // A left of 10.6 gives 11 and a rest of -0.4; the rest stays within half a pixel either way.
    const Point origin{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top))};
    ops.push_back(TextOp{std::move(text), font, colour, origin, clip, false, left - origin.x, top - origin.y});
}

} // namespace korvello
