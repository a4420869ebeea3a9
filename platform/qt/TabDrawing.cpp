#include "platform/qt/TabDrawing.h"

#include <QPainter>

#include <algorithm>

namespace korvello::platform {

TabStripGeometry::TabStripGeometry(QSize control, int depth, int tabsPerRow, bool right)
    : size_(control), depth_(depth), tabsPerRow_(std::max(tabsPerRow, 1)), right_(right)
{
}

QRect TabStripGeometry::page() const
{
    return right_ ? whole().adjusted(0, 0, -depth_, 0) : whole().adjusted(0, depth_, 0, 0);
}

QRect TabStripGeometry::tab(int index) const
{
    return place(tabStart(index), 0, tabStart(index + 1) - tabStart(index), depth_);
}

QRect TabStripGeometry::place(int along, int across, int alongLength, int acrossLength) const
{
    return right_ ? QRect(size_.width() - across - acrossLength, along, acrossLength, alongLength)
                  : QRect(along, across, alongLength, acrossLength);
}

namespace {

// The shades of a three-dimensional look, all from the one face colour, so
// that any described back colour gets edges that show on it.
struct Shades {
    explicit Shades(const QColor& face)
        : face(face), light(face.lighter(150)), dark(face.darker(150)), shadow(face.darker(300)),
          behind(face.darker(115))
    {
    }
    QColor face;
    QColor light;
    QColor dark;
    QColor shadow;
    QColor behind; // the tabs that are not current lie back, a shade darker
};

// The colours round one tab: its body, its outer edge (two pixels deep: the
// edge and the line inside it) and its two cut corners.
struct TabEdges {
    QColor body;
    QColor outer;
    QColor insideOuter;
    QColor startCorner;
    QColor endCorner;
};

// Fills in the strip's own terms, so one drawing serves both sides.
class StripPainter {
public:
    StripPainter(QPainter& painter, const TabStripGeometry& geometry) : painter_(painter), geometry_(geometry) {}

    void fill(int along, int across, int alongLength, int acrossLength, const QBrush& brush)
    {
        if (alongLength > 0 && acrossLength > 0)
            painter_.fillRect(geometry_.place(along, across, alongLength, acrossLength), brush);
    }

    // A tab over the along pixels first..last and the across pixels
    // outer..inner, its corners at the outer edge cut by one pixel and its
    // inner side left open. The start side catches the light (left or top);
    // the end side lies in shadow.
    void tab(int first, int last, int outer, int inner, const TabEdges& edges, const Shades& shades)
    {
        const int length = last - first + 1;
        fill(first + 1, outer + 1, length - 2, inner - outer, edges.body);
        fill(first + 2, outer, length - 4, 1, edges.outer);
        fill(first + 2, outer + 1, length - 4, 1, edges.insideOuter);
        fill(first + 1, outer + 1, 1, 1, edges.startCorner);
        fill(last - 1, outer + 1, 1, 1, edges.endCorner);
        fill(first, outer + 2, 1, inner - outer - 1, shades.light);
        fill(last - 1, outer + 2, 1, inner - outer - 1, shades.dark);
        fill(last, outer + 2, 1, inner - outer - 1, shades.shadow);
    }

private:
    QPainter& painter_;
    const TabStripGeometry& geometry_;
};

// Light above and to the left, shadow below and to the right, two pixels
// wide: the frame of a raised button.
void drawRaisedFrame(QPainter& painter, const QRect& r, const Shades& shades)
{
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), shades.light);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), shades.light);
    painter.fillRect(QRect(r.left() + 1, r.bottom() - 1, r.width() - 2, 1), shades.dark);
    painter.fillRect(QRect(r.right() - 1, r.top() + 1, 1, r.height() - 2), shades.dark);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), shades.shadow);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), shades.shadow);
}

// The caption centred on `area`; on the right-hand strip it reads from top
// to bottom. Whole pixels keep the letters as sharp as anywhere else.
void drawCaption(QPainter& painter, const QStaticText& caption, const QRect& area, bool turned)
{
    const QSizeF size = caption.size();
    const QPointF centre = QRectF(area).center();
    if (!turned) {
        painter.drawStaticText(QPoint(qRound(centre.x() - size.width() / 2), qRound(centre.y() - size.height() / 2)),
                               caption);
        return;
    }
    painter.save();
    painter.translate(qRound(centre.x() + size.height() / 2), qRound(centre.y() - size.width() / 2));
    painter.rotate(90);
    painter.drawStaticText(QPoint(0, 0), caption);
    painter.restore();
}

// A rectangle of every other pixel, the desktop's mark of the focus.
void drawFocusMark(QPainter& painter, const QRect& r, const QColor& colour)
{
    const QBrush dots(colour, Qt::Dense4Pattern);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), dots);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), dots);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), dots);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), dots);
}

} // namespace

void drawTabbedContainer(QPainter& painter, const TabStripGeometry& geometry, const QList<QStaticText>& captions,
                         int current, const TabStripLook& look)
{
    const Shades shades(look.face);
    const int depth = geometry.depth();
    const int tabs = int(captions.size());
    StripPainter strip(painter, geometry);

    painter.fillRect(geometry.whole(), look.face);
    drawRaisedFrame(painter, geometry.page(), shades);

    // The tabs that are not current stand two pixels short of the strip's
    // outer edge, on the page frame's edge. On the top strip the outer edge
    // is lit; on the right one it is in shadow, two pixels deep.
    const TabEdges behind = geometry.right()
                                ? TabEdges{shades.behind, shades.shadow, shades.dark, shades.light, shades.shadow}
                                : TabEdges{shades.behind, shades.light, shades.behind, shades.light, shades.shadow};
    for (int tab = 0; tab < tabs; ++tab)
        if (tab != current)
            strip.tab(geometry.tabStart(tab), geometry.tabStart(tab + 1) - 1, 2, depth - 1, behind, shades);

    // The current tab stands out over its neighbours and reaches into the
    // page frame, where its face covers the frame's edge: tab and page are
    // one surface. Its outer edge carries the accent.
    int first = 0;
    int last = -1;
    if (current >= 0 && current < tabs) {
        first = std::max(geometry.tabStart(current) - 2, 0);
        last = std::min(geometry.tabStart(current + 1) + 1, geometry.length() - 1);
        const TabEdges raised{look.face, look.accent, look.accent, look.accent, look.accent};
        strip.tab(first, last, 0, depth + TabStripGeometry::kFrame - 1, raised, shades);
    }

    painter.setPen(look.text);
    for (int tab = 0; tab < tabs; ++tab) {
        const bool raised = tab == current;
        const QRect area = raised ? geometry.place(first, 0, last - first + 1, depth)
                                  : geometry.place(geometry.tabStart(tab), 2,
                                                   geometry.tabStart(tab + 1) - geometry.tabStart(tab), depth - 2);
        drawCaption(painter, captions[tab], area, geometry.right());
    }

    if (look.focused && last >= first)
        drawFocusMark(painter, geometry.place(first + 3, 3, last - first - 5, depth - 4), look.text);
}

} // namespace korvello::platform
