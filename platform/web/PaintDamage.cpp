/*
 * Works out how little of a canvas to paint again. changedArea drops the operations two lists
 * share at their start and end and unites the bounds of the rest; opsWithin then gives the
 * operations to run for such an area. Both work on the lists alone and draw nothing.
 */
#include "platform/web/PaintDamage.h"

#include <algorithm>
#include <iterator>

namespace korvello::web {

namespace {

bool isEmpty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

Rect unite(const Rect& a, const Rect& b)
{
    // An empty rectangle adds nothing; its corner would otherwise stretch the result.
    if (isEmpty(a))
        return b;
    if (isEmpty(b))
        return a;
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

Rect spanBounds(std::span<const PaintOp> ops)
{
    Rect bounds;
    for (const PaintOp& op : ops)
        bounds = unite(bounds, opBounds(op));
    return bounds;
}

PaintOp cutTo(const PaintOp& op, const Rect& area)
{
    if (const auto* f = std::get_if<FillOp>(&op))
        return FillOp{intersect(f->rect, area), f->colour};
    // Only the clip shrinks: the part and its rectangle set the enlargement, which must match the
    // pixels already around the area.
    if (const auto* p = std::get_if<PictureOp>(&op))
        return PictureOp{p->picture, p->part, p->rect, intersect(p->clip, area)};
    if (const auto* t = std::get_if<TextOp>(&op)) {
        TextOp cut = *t;
        cut.clip = intersect(t->clip, area);
        return cut;
    }
    const auto& d = std::get<DotsOp>(op);
    DotsOp cut{{}, d.colour};
    std::copy_if(d.dots.begin(), d.dots.end(), std::back_inserter(cut.dots),
                 [&](Point dot) { return area.contains(dot); });
    return cut;
}

} // namespace

Rect changedArea(std::span<const PaintOp> before, std::span<const PaintOp> after)
{
    const auto [beforeEnd, afterEnd] = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
    const std::size_t head = std::size_t(std::distance(before.begin(), beforeEnd));
    // The tails stop where the common head ends, so no operation counts twice: from A, A to A, the
    // head is 1, the tail 0, and the second A is what changed.
    const auto tails = std::mismatch(before.rbegin(), before.rend() - std::ptrdiff_t(head), after.rbegin(),
                                     after.rend() - std::ptrdiff_t(head));
    const std::size_t tail = std::size_t(std::distance(before.rbegin(), tails.first));
    return unite(spanBounds(before.subspan(head, before.size() - head - tail)),
                 spanBounds(after.subspan(head, after.size() - head - tail)));
}

std::vector<PaintOp> opsWithin(std::span<const PaintOp> ops, const Rect& area)
{
    std::vector<PaintOp> within;
    for (const PaintOp& op : ops) {
        const auto* fill = std::get_if<FillOp>(&op);
        // Drops what the fill hides; the fill itself is added below.
        if (fill && intersect(fill->rect, area) == area)
            within.clear();
        if (!isEmpty(intersect(opBounds(op), area)))
            within.push_back(cutTo(op, area));
    }
    return within;
}

} // namespace korvello::web
