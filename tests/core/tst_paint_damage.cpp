// The browser repaints only where a window's new paint list differs from the
// last: painting the old list whole, then the new one within each changed
// area, must leave every pixel as painting the new list whole does. Checked
// on a small pixel grid for a table of changes, the ones a page turn, a tab
// switch and a press make among them; each failing row prints one line, the
// exit status counts them. Plain C++: the grid stands in for the canvas.

#include "model/PaintDamage.h"
#include "tests/core/Expect.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace korvello;

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;

// A pixel is a number: a fill's colour, a picture's or a text's own number
// over its rectangle and clip, and a dot without a colour of its own the
// pixel beneath turned over, so the order of operations shows.
using Grid = std::vector<int>;

int colourOf(Rgb c) { return c.red << 16 | c.green << 8 | c.blue; }

void paint(Grid& grid, const std::vector<PaintOp>& ops)
{
    const auto set = [&](const Rect& r, const std::function<int(int)>& to) {
        for (int y = std::max(r.top, 0); y < std::min(r.bottom(), kHeight); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right(), kWidth); ++x)
                grid[std::size_t(y * kWidth + x)] = to(grid[std::size_t(y * kWidth + x)]);
    };
    for (const PaintOp& op : ops) {
        if (const auto* f = std::get_if<FillOp>(&op))
            set(f->rect, [&](int) { return colourOf(f->colour); });
        else if (const auto* p = std::get_if<PictureOp>(&op))
            set(intersect(p->rect, p->clip), [&](int) { return int(std::hash<std::string_view>{}(p->picture) & 0xffff); });
        else if (const auto* t = std::get_if<TextOp>(&op))
            set(t->clip, [&](int) { return int(std::hash<std::string>{}(t->text) & 0xffff) + 1000000; });
        else
            for (const Point dot : std::get<DotsOp>(op).dots) {
                const auto& d = std::get<DotsOp>(op);
                set({dot.x, dot.y, 1, 1}, [&](int beneath) { return d.colour ? colourOf(*d.colour) : ~beneath; });
            }
    }
}

using namespace korvello::tests;

void check(const char* row, const std::vector<PaintOp>& before, const std::vector<PaintOp>& after,
           bool nothingChanged = false)
{
    Grid whole(kWidth * kHeight, 0);
    paint(whole, after);
    Grid repainted(kWidth * kHeight, 0);
    paint(repainted, before);
    const std::vector<Rect> areas = changedAreas(before, after);
    for (const Rect& area : areas)
        paint(repainted, opsWithin(after, area));
    expect(std::string(row) + ": no pixel differs from a whole repaint", repainted == whole);
    for (std::size_t i = 0; i < areas.size(); ++i)
        for (std::size_t j = i + 1; j < areas.size(); ++j)
            expect(std::string(row) + ": no two changed areas overlap",
                   intersect(areas[i], areas[j]).width <= 0 || intersect(areas[i], areas[j]).height <= 0,
                   show(areas[i]) + " and " + show(areas[j]));
    expect(std::string(row) + ": changed areas only where something changed", nothingChanged == areas.empty(),
           show(int(areas.size())) + " areas");
}

FillOp fill(int left, int top, int width, int height, int grey)
{
    return {{left, top, width, height}, {grey, grey, grey}};
}

TextOp text(std::string words, int left, int top, int width, int height)
{
    return {std::move(words), {}, {0, 0, 0}, {left, top}, {left, top, width, height}, false};
}

// A strip of tabs, the current one drawn last and raised over its
// neighbours, then a page of texts on a white ground: a page turn moves the
// current tab and changes the texts.
std::vector<PaintOp> pager(int current, const std::vector<std::string>& lines)
{
    std::vector<PaintOp> ops{fill(0, 0, kWidth, kHeight, 192)};
    for (int tab = 0; tab < 4; ++tab)
        if (tab != current) {
            ops.push_back(fill(tab * 8, 0, 8, 5, 167));
            ops.push_back(fill(tab * 8, 0, 8, 1, 255));
            ops.push_back(fill(tab * 8 + 7, 0, 1, 5, 64));
        }
    ops.push_back(fill(current * 8 - 1, 0, 10, 6, 192));
    ops.push_back(fill(current * 8 - 1, 0, 10, 1, 255));
    ops.push_back(fill(4, 6, 32, 22, 255));
    for (std::size_t i = 0; i < lines.size(); ++i)
        ops.push_back(text(lines[i], 6, 8 + 5 * int(i), 28, 4));
    ops.push_back(fill(30, 24, 5, 3, 128)); // ">>", the same on every page
    return ops;
}

} // namespace

int main()
{
    check("equal lists", pager(1, {"a", "b"}), pager(1, {"a", "b"}), true);
    check("a page turn", pager(1, {"Lesson 1", "Welcome", "Have fun"}), pager(2, {"1st Pattern", "Practise"}));
    check("a page turn back", pager(2, {"1st Pattern", "Practise"}), pager(1, {"Lesson 1", "Welcome", "Have fun"}));
    check("the same texts in other places", pager(0, {"a", "b", "c"}), pager(0, {"c", "a", "b"}));
    check("one fill's colour", {fill(0, 0, 40, 30, 0), fill(5, 5, 10, 10, 1)}, {fill(0, 0, 40, 30, 0), fill(5, 5, 10, 10, 2)});
    check("an operation added and one gone", {fill(0, 0, 40, 30, 0), fill(1, 1, 3, 3, 5), fill(20, 20, 4, 4, 6)},
          {fill(0, 0, 40, 30, 0), fill(20, 20, 4, 4, 6), fill(30, 2, 4, 4, 7)});
    // The same two operations, overlapping, in the other order: neither is
    // new, but the pixels where they overlap are.
    check("two overlapping fills swapped", {fill(0, 0, 40, 30, 0), fill(2, 2, 10, 10, 1), fill(6, 6, 10, 10, 2)},
          {fill(0, 0, 40, 30, 0), fill(6, 6, 10, 10, 2), fill(2, 2, 10, 10, 1)});
    check("equal operations repeated", {fill(0, 0, 40, 30, 0), fill(2, 2, 4, 4, 1), fill(8, 2, 4, 4, 2), fill(2, 2, 4, 4, 1)},
          {fill(0, 0, 40, 30, 0), fill(2, 2, 4, 4, 1), fill(2, 2, 4, 4, 1), fill(8, 2, 4, 4, 3)});
    // A focus mark's dots stand out from what lies beneath them, which
    // changed; the dots did not.
    const DotsOp dots{{{3, 3}, {5, 3}, {7, 3}, {3, 5}}, std::nullopt};
    check("dots over a changed ground", {fill(0, 0, 40, 30, 0), fill(2, 2, 8, 6, 10), dots},
          {fill(0, 0, 40, 30, 0), fill(2, 2, 8, 6, 11), dots});
    check("a held-down button", {fill(0, 0, 40, 30, 0), fill(10, 10, 8, 5, 192), fill(10, 10, 8, 1, 255), text(">>", 11, 11, 6, 3)},
          {fill(0, 0, 40, 30, 0), fill(10, 10, 8, 5, 192), fill(10, 10, 8, 1, 64), text(">>", 12, 12, 6, 3), dots});
    check("everything new", {fill(0, 0, 40, 30, 1)}, {fill(0, 0, 20, 30, 2), fill(20, 0, 20, 30, 3)});
    check("from nothing", {}, {fill(3, 3, 4, 4, 9)});
    std::printf("paint damage: %d failures\n", failures);
    return status();
}
