#pragma once
// The main window's status bar in a locale of the test's choosing, and
// whether a panel shows its whole text: for the tests of the bar's panels.

#include "Session.h"

#include "platform/qt/StatusBar.h"

#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>

#include <cstdlib>
#include <utility>

namespace korvello::testing {

inline QRect rectInWindow(const QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// The first and last columns of `area` in `image` that hold ink: any pixel
// unlike `background`; {0, -1} for none.
inline std::pair<int, int> inkColumns(const QImage& image, const QRect& area, QRgb background)
{
    std::pair<int, int> columns{0, -1};
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (image.pixel(x, y) != background) {
                columns = {columns.second < 0 ? x : columns.first, x};
                break;
            }
    return columns;
}

// Whether the panel shows its whole text: as wide as the same text drawn
// alone, unclipped, and clear of the panel's sunken edge on both sides. A
// text wider than the panel is cut at the panel's edges, so its ink would
// reach them.
inline QString panelInkProblem(QLabel* panel)
{
    // The window draws the panel.
    const QImage shown = panel->window()
                             ->grab(QRect(panel->mapTo(panel->window(), QPoint(0, 0)), panel->size()))
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QRgb background = panel->palette().color(panel->backgroundRole()).rgb();
    QImage alone(400, shown.height(), QImage::Format_RGB32);
    alone.fill(background);
    {
        QPainter painter(&alone);
        painter.setFont(panel->font());
        painter.setPen(panel->palette().color(panel->foregroundRole()));
        painter.drawText(alone.rect(), Qt::AlignCenter, panel->text());
    }
    const QRect inside = panel->contentsRect();
    const auto [first, last] = inkColumns(shown, inside, background);
    const auto [aloneFirst, aloneLast] = inkColumns(alone, alone.rect(), background);
    if (first <= inside.left() || last >= inside.right())
        return QString("ink in columns %1 to %2 reaches the edge of %3 to %4")
            .arg(first).arg(last).arg(inside.left()).arg(inside.right());
    if (std::abs((last - first) - (aloneLast - aloneFirst)) > 1)
        return QString("ink %1 wide, the whole text %2").arg(last - first + 1).arg(aloneLast - aloneFirst + 1);
    return {};
}

// The main window's status bar, started in `locale` and refreshed at `now`.
// The locale is the program's default only while the window is built and
// refreshed, so no other test sees it.
struct StatusBarIn {
    StatusBarIn(const QLocale& locale, const QDateTime& now)
    {
        const QLocale previous;
        QLocale::setDefault(locale);
        session.startOnMainWindow();
        bar = dynamic_cast<platform::StatusBarWidget*>(session.control("Form1", "StatusBar1"));
        if (bar) {
            bar->refresh(now);
            panels = bar->findChildren<QLabel*>();
        }
        QLocale::setDefault(previous);
    }
    Session session;
    platform::StatusBarWidget* bar = nullptr;
    QList<QLabel*> panels;
};

} // namespace korvello::testing
