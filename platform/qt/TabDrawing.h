#pragma once
// How a tabbed container looks: a raised page frame and a strip of tabs along
// its top or right edge, drawn in one pass so that the current tab and its
// page join without a line between them.

#include <QColor>
#include <QList>
#include <QRect>
#include <QStaticText>

class QPainter;

namespace korvello::platform {

// Where the strip, its tabs and the page lie, in the container's pixels. The
// tabs of a row share the strip's whole length, the remainder pixels spread
// among them; their depth across the strip is the tab height.
class TabStripGeometry {
public:
    TabStripGeometry(QSize control, int depth, int tabsPerRow, bool right);

    bool right() const { return right_; }
    int depth() const { return depth_; }
    QRect whole() const { return QRect(QPoint(0, 0), size_); }
    QRect strip() const { return place(0, 0, length(), depth_); }
    // The strip and the page frame's edge along it: what a change of the
    // current tab redraws.
    QRect stripWithPageEdge() const { return place(0, 0, length(), depth_ + kFrame); }
    QRect page() const;
    // The part of the strip a click on tab `index` lands in.
    QRect tab(int index) const;

    // A rectangle given along the strip from its start and across it from
    // its outer edge, in the container's pixels.
    QRect place(int along, int across, int alongLength, int acrossLength) const;
    int length() const { return right_ ? size_.height() : size_.width(); }
    int tabStart(int index) const { return index * length() / tabsPerRow_; }

    // The page frame's width: two pixels, as a raised button's.
    static constexpr int kFrame = 2;

private:
    QSize size_;
    int depth_;
    int tabsPerRow_;
    bool right_;
};

struct TabStripLook {
    QColor face; // the container's back colour: the page and the current tab
    QColor text;
    QColor accent; // the current tab's outer edge
    bool focused = false;
};

void drawTabbedContainer(QPainter& painter, const TabStripGeometry& geometry, const QList<QStaticText>& captions,
                         int current, const TabStripLook& look);

} // namespace korvello::platform
