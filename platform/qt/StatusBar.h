#pragma once
// A bar of panels along the bottom of a window: fixed texts, the time and the
// date, the last two kept current by the bar itself.

#include "model/Description.h"

#include <QDateTime>
#include <QTimer>
#include <QWidget>

#include <vector>

class QLabel;

namespace korvello::platform {

class StatusBarWidget : public QWidget {
    Q_OBJECT

public:
    // Docked to the bottom of `form`'s client area.
    StatusBarWidget(const FormDesc& form, const ControlDesc& control, const StatusBar& properties, QWidget* parent);

    // Puts the time and date of `now` into their panels and sets the timer for
    // the next minute boundary, which is when either can next change.
    void refresh(const QDateTime& now);
    const QTimer& minuteTimer() const { return minuteTimer_; }
    // The label of panel `index`, from 0; null past the last.
    QWidget* panel(int index) const;

private:
    struct LivePanel {
        PanelStyle style;
        QLabel* label;
    };
    std::vector<LivePanel> panels_;
    QTimer minuteTimer_;
};

} // namespace korvello::platform
