#include "platform/qt/StatusBar.h"

#include "model/StatusPanels.h"
#include "model/Units.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Geometry.h"

#include <QLabel>
#include <QLocale>
#include <QRegularExpression>

namespace korvello::platform {

namespace {

// A panel's text for screen readers and the frame it is measured with; the
// window draws the panel.
class PanelLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {}
};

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

} // namespace

StatusBarWidget::StatusBarWidget(const FormDesc& form, const ControlDesc& control, const StatusBar& properties,
                                 QWidget* parent)
    : QWidget(parent)
{
    const Rect docked = dockedBarRect(form, control);
    const int height = docked.height;
    setGeometry(toQRect(docked));
    // The font the panels' texts are measured in.
    setFont(toQFont(properties.font));

    for (const Panel& panel : properties.panels) {
        auto* label = new PanelLabel(toQString(panel.text), this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment((panel.alignment == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::AlignVCenter);
        label->setIndent(2);
        panels_.push_back({panel.style, label});
    }
    // The time and date panels must hold the widest time the locale writes
    // in a day and the widest date it writes in this year, their frames and
    // margins included.
    const QLocale locale;
    const QString format = shortTimeFormat(locale);
    // One set of metrics for every text measured: each new one looks its
    // font up again.
    const QFontMetrics metrics = fontMetrics();
    const int widestTime = widestTimeOfDay([&](int hour, int minute) {
        return metrics.horizontalAdvance(locale.toString(QTime(hour, minute), format));
    });
    const int widestDate = widestDateOfYear(QDate::currentDate().year(), [&](int year, int month, int day) {
        return metrics.horizontalAdvance(locale.toString(QDate(year, month, day), QLocale::ShortFormat));
    });
    needs_ = livePanelNeeds(widestTime, widestDate);
    const std::vector<Rect> rects = statusPanelRects(properties, height, needs_);
    for (std::size_t i = 0; i < panels_.size(); ++i)
        panels_[i].label->setGeometry(toQRect(rects[i]));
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
    minuteTimer_.start(millisecondsToNextMinute(now.time().second(), now.time().msec()));
}

QLabel* StatusBarWidget::panel(int index) const
{
    return index >= 0 && index < int(panels_.size()) ? panels_[std::size_t(index)].label : nullptr;
}

} // namespace korvello::platform
