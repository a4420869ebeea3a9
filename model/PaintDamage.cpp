/*
 * Finds the rectangles in which two paint lists differ, and cuts a list down to what one rectangle
 * needs. changedAreas sets aside the common head and tail, aligns the rest by a longest common
 * subsequence, and gathers the reach of each unmatched operation into areas that do not overlap.
 * opsWithin keeps the list's order, bottom first, because later operations cover earlier ones.
 */
#include "model/PaintDamage.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>

namespace korvello {

namespace {

bool isEmpty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

// An empty rectangle must not count, or its corner would stretch the box: {0, 0, 0, 0} with {50,
// 50, 10, 10} would give {0, 0, 60, 60}.
Rect unite(const Rect& a, const Rect& b)
{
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

// Operations in a changed middle compared one by one at most: a page turn
// compares about a hundred by a hundred.
constexpr std::size_t kMostCompared = 200 * 200;

std::uint64_t mix(std::uint64_t hash, std::uint64_t value) { return (hash ^ value) * 1099511628211u; }

std::uint64_t mix(std::uint64_t hash, const Rect& r)
{
    for (const int value : {r.left, r.top, r.width, r.height})
        hash = mix(hash, unsigned(value));
    return hash;
}

std::uint64_t mix(std::uint64_t hash, Rgb c) { return mix(hash, unsigned(c.red << 16 | c.green << 8 | c.blue)); }

// Equal operations hash alike, and unequal ones seldom do.
std::uint64_t hashOf(const PaintOp& op)
{
    std::uint64_t hash = mix(14695981039346656037u, op.index());
    if (const auto* f = std::get_if<FillOp>(&op))
        return mix(mix(hash, f->rect), f->colour);
    if (const auto* p = std::get_if<PictureOp>(&op))
        return mix(mix(mix(mix(hash, std::hash<std::string_view>{}(p->picture)), p->part), p->rect), p->clip);
    // Font, turn and the fractions of a pixel stay out of the hash; texts that differ only there
    // collide, and the full comparison in changedAreas tells them apart.
    if (const auto* t = std::get_if<TextOp>(&op))
        return mix(mix(mix(mix(hash, std::hash<std::string>{}(t->text)), t->clip), t->colour),
                   std::uint64_t(unsigned(t->origin.x)) << 32 | unsigned(t->origin.y));
    return mix(hash, opBounds(op));
}

// Adds an area, merged with every one it overlaps, so that no pixel is
// painted twice.
void addArea(std::vector<Rect>& areas, Rect area)
{
    if (isEmpty(area))
        return;
    // A merge starts the scan again, as the grown area may reach one already passed. With {0, 0,
    // 10, 10} and {5, 20, 10, 10} kept, adding {12, 5, 5, 20} misses the first, merges with the
    // second into {5, 5, 12, 25}, and now overlaps the first: {0, 0, 17, 30} remains.
    for (auto at = areas.begin(); at != areas.end();)
        if (!isEmpty(intersect(*at, area))) {
            area = unite(*at, area);
            areas.erase(at);
            at = areas.begin();
        } else {
            ++at;
        }
    areas.push_back(area);
}

PaintOp cutTo(const PaintOp& op, const Rect& area)
{
    if (const auto* f = std::get_if<FillOp>(&op))
        return FillOp{intersect(f->rect, area), f->colour};
    // Only the clip narrows: picture pixels are counted from the corner of `rect`, so cutting
    // `rect` or `part` would shift or rescale the picture.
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

std::vector<Rect> changedAreas(std::span<const PaintOp> before, std::span<const PaintOp> after,
                               const std::function<Rect(const PaintOp&)>& reach)
{
    const auto [beforeEnd, afterEnd] = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
    const std::size_t head = std::size_t(std::distance(before.begin(), beforeEnd));
    // The tail stops where the head ended, so no operation counts twice. From [A] to [A, A] the
    // head takes one A and the tail none, which leaves one A as added.
    const auto tails = std::mismatch(before.rbegin(), before.rend() - std::ptrdiff_t(head), after.rbegin(),
                                     after.rend() - std::ptrdiff_t(head));
    const std::size_t tail = std::size_t(std::distance(before.rbegin(), tails.first));
    const std::span<const PaintOp> was = before.subspan(head, before.size() - head - tail);
    const std::span<const PaintOp> is = after.subspan(head, after.size() - head - tail);
    std::vector<Rect> areas;
    // Past the limit, one box around both middles stands in for the comparison, whose time and
    // memory grow with the product of their sizes.
    if (was.size() * is.size() > kMostCompared) {
        addArea(areas, unite(spanBounds(was), spanBounds(is)));
        return areas;
    }
    std::vector<std::uint64_t> wasHashes(was.size());
    std::transform(was.begin(), was.end(), wasHashes.begin(), hashOf);
    std::vector<std::uint64_t> isHashes(is.size());
    std::transform(is.begin(), is.end(), isHashes.begin(), hashOf);
    const auto same = [&](std::size_t i, std::size_t j) { return wasHashes[i] == isHashes[j] && was[i] == is[j]; };
    // common(i, j): how many operations of was[i..] and is[j..] the longest
    // run common to both has.
    const std::size_t columns = is.size() + 1;
    // The shorter middle has at most 200 operations here, so a count fits 16 bits. The extra row
    // and column stay zero, for a list that has run out.
    std::vector<std::uint16_t> common((was.size() + 1) * columns);
    const auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return common[i * columns + j]; };
    // Filled from the end, since each cell reads those after it.
    for (std::size_t i = was.size(); i-- > 0;)
        for (std::size_t j = is.size(); j-- > 0;)
            at(i, j) = same(i, j) ? std::uint16_t(at(i + 1, j + 1) + 1) : std::max(at(i + 1, j), at(i, j + 1));
    std::size_t i = 0;
    std::size_t j = 0;
    // On a tie the old operation goes first. Turning [A, B] into [B, A] drops the old A, matches B
    // and leaves the new A to the last loop, so a changed order marks A's reach.
    while (i < was.size() && j < is.size()) {
        if (same(i, j)) {
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            addArea(areas, reach(was[i++]));
        } else {
            addArea(areas, reach(is[j++]));
        }
    }
    for (; i < was.size(); ++i)
        addArea(areas, reach(was[i]));
    for (; j < is.size(); ++j)
        addArea(areas, reach(is[j]));
    return areas;
}

std::vector<PaintOp> opsWithin(std::span<const PaintOp> ops, const Rect& area)
{
    std::vector<PaintOp> within;
    for (const PaintOp& op : ops) {
        const auto* fill = std::get_if<FillOp>(&op);
        // A fill over the whole area hides all that was gathered so far; the fill itself is added
        // next.
        if (fill && intersect(fill->rect, area) == area)
            within.clear();
        // Dots are tested by their bounding box, so a DotsOp may be kept with no dots left in it.
        if (!isEmpty(intersect(opBounds(op), area)))
            within.push_back(cutTo(op, area));
    }
    return within;
}

} // namespace korvello
