#include "model/TabStrip.h"

#include "model/Units.h"

#include <algorithm>
#include <cmath>

namespace korvello {

TabStripGeometry tabStripGeometry(const ControlDesc& control, const TabbedContainer& tabs)
{
    return TabStripGeometry(pixelsFromTwips(control.width), pixelsFromTwips(control.height),
                            pixelsFromTwips(tabs.tabHeight), tabs.tabsPerRow,
                            tabs.tabOrientation == TabOrientation::Right);
}

TabStripGeometry::TabStripGeometry(int width, int height, int depth, int tabsPerRow, bool right)
    : width_(width), height_(height), depth_(depth), tabsPerRow_(std::max(tabsPerRow, 1)), right_(right)
{
}

Rect TabStripGeometry::page() const
{
    return right_ ? Rect{0, 0, width_ - depth_, height_} : Rect{0, depth_, width_, height_ - depth_};
}

Rect TabStripGeometry::tab(int index) const
{
    return place(tabStart(index), 0, tabStart(index + 1) - tabStart(index), depth_);
}

int TabStripGeometry::tabAt(Point point, int tabs) const
{
    for (int index = 0; index < tabs; ++index)
        if (tab(index).contains(point))
            return index;
    return -1;
}

Rect TabStripGeometry::place(int along, int across, int alongLength, int acrossLength) const
{
    return right_ ? Rect{width_ - across - acrossLength, along, acrossLength, alongLength}
                  : Rect{along, across, alongLength, acrossLength};
}

namespace {

// The shades round one tab: its body, its outer edge (two pixels deep: the
// edge and the line inside it) and its two cut corners.
struct TabEdges {
    Shade body;
    Shade outer;
    Shade insideOuter;
    Shade startCorner;
    Shade endCorner;
};

// Fills in the strip's own terms, so one drawing serves both sides.
class StripFills {
public:
    StripFills(const TabStripGeometry& geometry, std::vector<ShadedRect>& fills) : geometry_(geometry), fills_(fills) {}

    void fill(int along, int across, int alongLength, int acrossLength, Shade shade)
    {
        if (alongLength > 0 && acrossLength > 0)
            fills_.push_back({geometry_.place(along, across, alongLength, acrossLength), shade});
    }

    // A tab over the along pixels first..last and the across pixels
    // outer..inner, its corners at the outer edge cut by one pixel and its
    // inner side left open. The start side catches the light (left or top);
    // the end side lies in shadow.
    void tab(int first, int last, int outer, int inner, const TabEdges& edges)
    {
        const int length = last - first + 1;
        fill(first + 1, outer + 1, length - 2, inner - outer, edges.body);
        fill(first + 2, outer, length - 4, 1, edges.outer);
        fill(first + 2, outer + 1, length - 4, 1, edges.insideOuter);
        fill(first + 1, outer + 1, 1, 1, edges.startCorner);
        fill(last - 1, outer + 1, 1, 1, edges.endCorner);
        fill(first, outer + 2, 1, inner - outer - 1, Shade::Light);
        fill(last - 1, outer + 2, 1, inner - outer - 1, Shade::Dark);
        fill(last, outer + 2, 1, inner - outer - 1, Shade::Shadow);
    }

private:
    const TabStripGeometry& geometry_;
    std::vector<ShadedRect>& fills_;
};

// Light above and to the left, shadow below and to the right, two pixels
// wide: the frame of a raised button.
void raisedFrame(const Rect& r, std::vector<ShadedRect>& fills)
{
    const int right = r.right() - 1;
    const int bottom = r.bottom() - 1;
    fills.push_back({{r.left, r.top, r.width - 1, 1}, Shade::Light});
    fills.push_back({{r.left, r.top, 1, r.height - 1}, Shade::Light});
    fills.push_back({{r.left + 1, bottom - 1, r.width - 2, 1}, Shade::Dark});
    fills.push_back({{right - 1, r.top + 1, 1, r.height - 2}, Shade::Dark});
    fills.push_back({{r.left, bottom, r.width, 1}, Shade::Shadow});
    fills.push_back({{right, r.top, 1, r.height}, Shade::Shadow});
}

} // namespace

Point captionOrigin(const Rect& area, double width, double height, bool turned)
{
    const double centreX = area.left + area.width / 2.0;
    const double centreY = area.top + area.height / 2.0;
    const auto nearest = [](double pixels) { return static_cast<int>(std::floor(pixels + 0.5)); };
    if (turned)
        return {nearest(centreX + height / 2), nearest(centreY - width / 2)};
    return {nearest(centreX - width / 2), nearest(centreY - height / 2)};
}

TabStripDrawing drawTabStrip(const TabStripGeometry& geometry, int tabs, int current, bool focused)
{
    TabStripDrawing drawing;
    const int depth = geometry.depth();
    StripFills strip(geometry, drawing.fills);

    drawing.fills.push_back({geometry.whole(), Shade::Face});
    raisedFrame(geometry.page(), drawing.fills);

    // The tabs that are not current stand two pixels short of the strip's
    // outer edge, on the page frame's edge. On the top strip the outer edge
    // is lit; on the right one it is in shadow, two pixels deep.
    const TabEdges behind = geometry.right()
                                ? TabEdges{Shade::Behind, Shade::Shadow, Shade::Dark, Shade::Light, Shade::Shadow}
                                : TabEdges{Shade::Behind, Shade::Light, Shade::Behind, Shade::Light, Shade::Shadow};
    for (int tab = 0; tab < tabs; ++tab)
        if (tab != current)
            strip.tab(geometry.tabStart(tab), geometry.tabStart(tab + 1) - 1, 2, depth - 1, behind);

    // The current tab stands out over its neighbours and reaches into the
    // page frame, where its face covers the frame's edge: tab and page are
    // one surface. Its outer edge carries the accent.
    int first = 0;
    int last = -1;
    if (current >= 0 && current < tabs) {
        first = std::max(geometry.tabStart(current) - 2, 0);
        last = std::min(geometry.tabStart(current + 1) + 1, geometry.length() - 1);
        const TabEdges raised{Shade::Face, Shade::Accent, Shade::Accent, Shade::Accent, Shade::Accent};
        strip.tab(first, last, 0, depth + TabStripGeometry::kFrame - 1, raised);
    }

    for (int tab = 0; tab < tabs; ++tab)
        drawing.captionAreas.push_back(
            tab == current ? geometry.place(first, 0, last - first + 1, depth)
                           : geometry.place(geometry.tabStart(tab), 2,
                                            geometry.tabStart(tab + 1) - geometry.tabStart(tab), depth - 2));

    if (focused && last >= first)
        drawing.focusMark = geometry.place(first + 3, 3, last - first - 5, depth - 4);
    return drawing;
}

} // namespace korvello
