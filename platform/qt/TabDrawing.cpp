/*
 * Paints a tab strip from a drawing already worked out in pixels. The order matters: the fills go
 * down first, the captions over them and the focus mark last.
 */
#include "platform/qt/TabDrawing.h"

#include "model/FocusMark.h"
#include "model/Shades.h"
#include "platform/qt/Colours.h"
#include "platform/qt/Geometry.h"

#include <QPainter>

namespace korvello::platform {

namespace {

// The caption centred on `area`; on the right-hand strip it reads from top
// to bottom. Whole pixels keep the letters as sharp as anywhere else.
void drawCaption(QPainter& painter, const QStaticText& caption, const Rect& area, bool turned)
{
    const QSizeF size = caption.size();
    const Point origin = captionOrigin(area, size.width(), size.height(), turned);
    if (!turned) {
        painter.drawStaticText(toQPoint(origin), caption);
        return;
    }
    // Moving before turning keeps the origin in unturned pixels. After the quarter turn text runs
    // down and its height reaches left, so a 40 by 12 caption at (100, 20) covers x 88 to 100 and
    // y 20 to 60. Restoring leaves the next caption unturned.
    painter.save();
    painter.translate(toQPoint(origin));
    painter.rotate(90);
    painter.drawStaticText(QPoint(0, 0), caption);
    painter.restore();
}

void drawFocusMark(QPainter& painter, const Rect& mark, const QColor& colour)
{
    for (const Point dot : focusMarkDots(mark))
        painter.fillRect(QRect(dot.x, dot.y, 1, 1), colour);
}

} // namespace

void paintTabStrip(QPainter& painter, const TabStripDrawing& drawing, const QList<QStaticText>& captions,
                   bool turned, const TabStripColours& colours)
{
    for (const ShadedRect& fill : drawing.fills)
        painter.fillRect(toQRect(fill.rect), toQColor(shadeOf(fill.shade, toRgb(colours.face), toRgb(colours.accent))));
    painter.setPen(colours.text);
    // Stops at the shorter of the two lists, so a caption without an area is not drawn.
    for (qsizetype tab = 0; tab < captions.size() && tab < qsizetype(drawing.captionAreas.size()); ++tab)
        drawCaption(painter, captions[tab], drawing.captionAreas[std::size_t(tab)], turned);
    if (drawing.focusMark.width > 0 && drawing.focusMark.height > 0)
        drawFocusMark(painter, drawing.focusMark, colours.text);
}

} // namespace korvello::platform
