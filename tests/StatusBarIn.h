#pragma once
// The main window's status bar in a locale of the test's choosing, with the
// clock stopped at a time of its choosing, and whether a panel shows its
// whole text: for the tests of the bar's panels. The panels are read as the
// screen reader reads them (their texts and places) and as the screen shows
// them (their pixels).

#include "Session.h"

#include "platform/qt/Fonts.h"

#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include <cstdlib>
#include <utility>

namespace korvello::testing {

// One panel: its text as shown, and its rectangle in the client area,
// logical pixels, its sunken frame included.
struct ShownPanel {
    QString text;
    QRect rect;
};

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

// The status bar's face, as the description gives it.
inline QFont statusBarFont()
{
    const ControlDesc* bar = findControl(forms::Form1, "StatusBar1");
    return platform::toQFont(bar->as<StatusBar>()->font);
}

struct StatusBarIn {
    // The main window's bar, started in `locale` at `now`. The locale is the
    // program's default while this lasts, as the bar writes its panels
    // whenever it is drawn; no other test sees it.
    StatusBarIn(const QLocale& locale, const QDateTime& now)
    {
        QLocale::setDefault(locale);
        session.stopClockAt({.year = now.date().year(), .month = now.date().month(), .day = now.date().day(),
                             .hour = now.time().hour(), .minute = now.time().minute(),
                             .second = now.time().second(), .millisecond = now.time().msec()});
        session.startOnMainWindow();
        const AccessibleNode* bar = findAccessible(session.model("Form1").accessibleTree(), "StatusBar1");
        if (bar)
            for (const AccessibleNode& panel : bar->children)
                panels.push_back({QString::fromStdString(panel.name),
                                  QRect(panel.bounds.left, panel.bounds.top, panel.bounds.width, panel.bounds.height)});
    }
    ~StatusBarIn() { QLocale::setDefault(previous_); }
    StatusBarIn(const StatusBarIn&) = delete;
    StatusBarIn& operator=(const StatusBarIn&) = delete;

    // The running minute timer: when the bar next writes its time,
    // milliseconds from now.
    int nextWake() const
    {
        const QTimer* clock = session.window("Form1")->findChild<QTimer*>("timer 0");
        return clock && clock->isActive() ? clock->interval() : -1;
    }

    // Whether the panel shows its whole text: as wide as the same text drawn
    // alone, unclipped, and clear of the panel's sunken edge on both sides.
    // A text wider than the panel is cut at the panel's edges, so its ink
    // would reach them.
    QString panelInkProblem(const ShownPanel& panel) const
    {
        const QImage window = session.grab("Form1");
        const QImage shown = window.copy(panel.rect);
        // Inside the one-pixel frame, a pixel the text never reaches.
        const QRect inside = QRect(QPoint(0, 0), panel.rect.size()).adjusted(1, 1, -1, -1);
        const QRgb background = shown.pixel(inside.topLeft());
        QImage alone(400, shown.height(), QImage::Format_RGB32);
        alone.fill(background);
        {
            QPainter painter(&alone);
            painter.setFont(statusBarFont());
            painter.setPen(Qt::black);
            painter.drawText(alone.rect(), Qt::AlignCenter, panel.text);
        }
        const auto [first, last] = inkColumns(shown, inside, background);
        const auto [aloneFirst, aloneLast] = inkColumns(alone, alone.rect(), background);
        if (first <= inside.left() || last >= inside.right())
            return QString("ink in columns %1 to %2 reaches the edge of %3 to %4")
                .arg(first).arg(last).arg(inside.left()).arg(inside.right());
        if (std::abs((last - first) - (aloneLast - aloneFirst)) > 1)
            return QString("ink %1 wide, the whole text %2").arg(last - first + 1).arg(aloneLast - aloneFirst + 1);
        return {};
    }

    Session session;
    QList<ShownPanel> panels;

private:
    const QLocale previous_;
};

} // namespace korvello::testing
