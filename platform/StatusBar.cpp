#include "platform/StatusBar.h"

#include "model/Units.h"
#include "platform/Fonts.h"
#include "platform/Geometry.h"

#include <QLabel>
#include <QLocale>
#include <QRegularExpression>

namespace korvello::platform {

namespace {
// Some locales' short time carries seconds (the C locale's "HH:mm:ss"); the
// panel has room for hours and minutes, and keeping seconds current would
// wake the program every second for nothing.
QString shortTimeFormat(const QLocale& locale)
{
    return locale.timeFormat(QLocale::ShortFormat).remove(QRegularExpression(QStringLiteral("[:.]ss?")));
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

    int left = 0;
    for (const Panel& panel : properties.panels) {
        auto* label = new QLabel(toQString(panel.text), this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment((panel.alignment == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::AlignVCenter);
        label->setIndent(2);
        const int width = pixelsFromTwips(panel.width);
        label->setGeometry(left, 2, width, height - 2);
        left += width;
        panels_.push_back({panel.style, label});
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
