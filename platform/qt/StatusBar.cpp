#include "platform/qt/StatusBar.h"

#include "model/Units.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Geometry.h"

#include <QLabel>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace korvello::platform {

namespace {

// Pixels kept free between a live panel's text and its edge on either side,
// for glyphs whose ink reaches past their advance.
constexpr int kInkMargin = 2;

// Some locales' short time carries seconds (the C locale's "HH:mm:ss"); the
// panel has room for hours and minutes, and keeping seconds current would
// wake the program every second for nothing. Qt 6.4 cannot expand the day
// period letters "B" and "b" (zh_TW's "Bh:mm") and would write the letter
// itself; without them and without an AM/PM marker it writes the hour from 0
// to 23, so the time stays whole. Quoted literal text is kept as it is.
QString shortTimeFormat(const QLocale& locale)
{
    return locale.timeFormat(QLocale::ShortFormat)
        .remove(QRegularExpression(QStringLiteral("[:.]ss?")))
        .replace(QRegularExpression(QStringLiteral("('[^']*')|[Bb]+\\s*")), QStringLiteral("\\1"));
}

// Pixels of the widest time the locale writes in a day: the widest minute,
// found at one hour, then every hour at that minute.
int widestTime(const QLocale& locale, const QFontMetrics& metrics)
{
    const QString format = shortTimeFormat(locale);
    const auto width = [&](int hour, int minute) {
        return metrics.horizontalAdvance(locale.toString(QTime(hour, minute), format));
    };
    int widestMinute = 0;
    for (int minute = 1; minute < 60; ++minute)
        if (width(10, minute) > width(10, widestMinute))
            widestMinute = minute;
    int widest = 0;
    for (int hour = 0; hour < 24; ++hour)
        widest = std::max(widest, width(hour, widestMinute));
    return widest;
}

} // namespace

StatusBarWidget::StatusBarWidget(const ControlDesc& control, const StatusBar& properties, QWidget* parent)
    : QWidget(parent)
{
    // Docked: the bar spans its window's client width along the bottom edge,
    // at its own height, wherever the description places it.
    const int height = pixelsFromTwips(control.height);
    setGeometry(0, parent->height() - height, parent->width(), height);
    setFont(toQFont(properties.font));

    std::vector<int> widths;
    for (const Panel& panel : properties.panels) {
        auto* label = new QLabel(toQString(panel.text), this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment((panel.alignment == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::AlignVCenter);
        label->setIndent(2);
        panels_.push_back({panel.style, label});
        widths.push_back(pixelsFromTwips(panel.width));
    }
    // A cut-off time is a wrong time. Where the locale's time is longer than
    // the time panel holds (a 12-hour clock: "10:48 PM", "10:48 μ.μ."), the
    // panel takes what it lacks from a blank panel on its left, so the right
    // edges of the panels with text stay where they were laid out.
    for (std::size_t i = 1; i < panels_.size(); ++i) {
        const Panel& before = properties.panels[i - 1];
        if (panels_[i].style != PanelStyle::Time || before.style != PanelStyle::Text || !before.text.empty())
            continue;
        const int needed = widestTime(QLocale(), fontMetrics()) + 2 * (panels_[i].label->frameWidth() + kInkMargin);
        const int taken = std::clamp(needed - widths[i], 0, widths[i - 1]);
        widths[i - 1] -= taken;
        widths[i] += taken;
    }
    int left = 0;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i].label->setGeometry(left, 2, widths[i], height - 2);
        left += widths[i];
    }
    minuteTimer_.setSingleShot(true);
    connect(&minuteTimer_, &QTimer::timeout, this, [this] { refresh(QDateTime::currentDateTime()); });
    refresh(QDateTime::currentDateTime());
}

void StatusBarWidget::refresh(const QDateTime& now)
{
    const QLocale locale;
    for (const LivePanel& panel : panels_) {
        if (panel.style == PanelStyle::Time)
            panel.label->setText(locale.toString(now.time(), shortTimeFormat(locale)));
        else if (panel.style == PanelStyle::Date)
            panel.label->setText(locale.toString(now.date(), QLocale::ShortFormat));
    }
    const QTime time = now.time();
    const int intoMinute = time.second() * 1000 + time.msec();
    minuteTimer_.start(60'000 - intoMinute);
}

} // namespace korvello::platform
