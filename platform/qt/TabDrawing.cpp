#include "platform/qt/TabDrawing.h"

#include "platform/qt/Geometry.h"

#include <QPainter>

namespace korvello::platform {

namespace {

// The shades as Qt's QColor makes them from the one face colour.
QColor shadeOf(Shade shade, const TabStripColours& colours)
{
    switch (shade) {
    case Shade::Face:
        return colours.face;
    case Shade::Light:
        return colours.face.lighter(150);
    case Shade::Dark:
        return colours.face.darker(150);
    case Shade::Shadow:
        return colours.face.darker(300);
    case Shade::Behind:
        return colours.face.darker(115);
    case Shade::Accent:
        return colours.accent;
    }
    return colours.face;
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

void paintTabStrip(QPainter& painter, const TabStripDrawing& drawing, const QList<QStaticText>& captions,
                   bool turned, const TabStripColours& colours)
{
    for (const ShadedRect& fill : drawing.fills)
        painter.fillRect(toQRect(fill.rect), shadeOf(fill.shade, colours));
    painter.setPen(colours.text);
    for (qsizetype tab = 0; tab < captions.size() && tab < qsizetype(drawing.captionAreas.size()); ++tab)
        drawCaption(painter, captions[tab], toQRect(drawing.captionAreas[std::size_t(tab)]), turned);
    if (drawing.focusMark.width > 0 && drawing.focusMark.height > 0)
        drawFocusMark(painter, toQRect(drawing.focusMark), colours.text);
}

} // namespace korvello::platform
