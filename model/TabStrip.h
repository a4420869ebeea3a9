#pragma once
// How a tabbed container looks, in its own pixels: a raised page frame and a
// strip of tabs along its top or right edge, drawn in one pass so that the
// current tab and its page join without a line between them. The drawing is
// a list of filled rectangles in named shades of the container's face
// colour; each binding turns the shades into colours and fills them.

#include "model/Description.h"
#include "model/Geometry.h"

#include <vector>

namespace korvello {

// Where the strip, its tabs and the page lie. The tabs of a row share the
// strip's whole length, the remainder pixels spread among them; their depth
// across the strip is the tab height.
class TabStripGeometry {
public:
    // Pixels: the control's size and the strip's depth.
    TabStripGeometry(int width, int height, int depth, int tabsPerRow, bool right);

    bool right() const { return right_; }
    int depth() const { return depth_; }
    Rect whole() const { return {0, 0, width_, height_}; }
    Rect strip() const { return place(0, 0, length(), depth_); }
    // The strip and the page frame's edge along it: what a change of the
    // current tab redraws.
    Rect stripWithPageEdge() const { return place(0, 0, length(), depth_ + kFrame); }
    Rect page() const;
    // The part of the strip a click on tab `index` lands in.
    Rect tab(int index) const;
    // The tab under a point of the control; -1 for none.
    int tabAt(Point point, int tabs) const;

    // A rectangle given along the strip from its start and across it from
    // its outer edge.
    Rect place(int along, int across, int alongLength, int acrossLength) const;
    int length() const { return right_ ? height_ : width_; }
    int tabStart(int index) const { return index * length() / tabsPerRow_; }

    // The page frame's width: two pixels, as a raised button's.
    static constexpr int kFrame = 2;

private:
    int width_;
    int height_;
    int depth_;
    int tabsPerRow_;
    bool right_;
};

// Pixels at 96 dpi: the strip of a tabbed container as described.
TabStripGeometry tabStripGeometry(const ControlDesc& control, const TabbedContainer& tabs);

// The shades of a three-dimensional look, all from the one face colour
// (model/Shades.h makes them); the accent is the desktop's highlight.
enum class Shade { Face, Light, Dark, Shadow, Behind, Accent };

struct ShadedRect {
    Rect rect;
    Shade shade;
};

struct TabStripDrawing {
    std::vector<ShadedRect> fills; // in painting order
    std::vector<Rect> captionAreas; // one per tab: its caption centred there
    Rect focusMark;                  // empty when the strip has no focus
};

// Pixels: where a caption `width` by `height` is drawn to stand centred on
// `area`, each coordinate on the nearest pixel. For a turned caption, which
// reads from top to bottom with the tops of its letters to the right, it is
// the point the caption's top-left corner is turned about.
Point captionOrigin(const Rect& area, double width, double height, bool turned);

TabStripDrawing drawTabStrip(const TabStripGeometry& geometry, int tabs, int current, bool focused);

} // namespace korvello
