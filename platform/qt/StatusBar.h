#pragma once
// A bar of panels along the bottom of a window: fixed texts, the time and the
// date, the last two kept current by the bar itself. Each panel is a label
// that paints nothing: the window draws the bar from the paint list, and a
// new text repaints its panel.

#include "model/Description.h"
#include "model/StatusPanels.h"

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
    QLabel* panel(int index) const;
    // What the time and date panels need for the widest texts of the
    // desktop's locale, their frames and margins included.
    LivePanelNeeds needs() const { return needs_; }

private:
    struct LivePanel {
        PanelStyle style;
        QLabel* label;
    };
    std::vector<LivePanel> panels_;
    LivePanelNeeds needs_;
    QTimer minuteTimer_;
};

} // namespace korvello::platform
