#pragma once
// A tabbed container painted from the core's drawing (model/TabStrip.h):
// its shaded rectangles, each tab's caption and the focus mark.

#include "model/TabStrip.h"

#include <QColor>
#include <QList>
#include <QStaticText>

class QPainter;

namespace korvello::platform {

struct TabStripColours {
    QColor face; // the container's back colour: the page and the current tab
    QColor text;
    QColor accent; // the current tab's outer edge
};

void paintTabStrip(QPainter& painter, const TabStripDrawing& drawing, const QList<QStaticText>& captions,
                   bool turned, const TabStripColours& colours);

} // namespace korvello::platform
