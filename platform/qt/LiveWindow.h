#pragma once
// A live window built from its form description: the top-level widget, its
// controls by name, and the state a handler may change (each control's
// Visible, each tabbed container's current tab, each timer's interval).

#include "model/Description.h"
#include "model/Rules.h"
#include "platform/x11/WindowPlacement.h"

#include <QMargins>
#include <QWidget>

#include <functional>
#include <string_view>
#include <vector>

class QTimer;

namespace korvello::platform {

class TabbedContainerWidget;

class LiveWindow : public QWidget, public ControlStates {
    Q_OBJECT

public:
    // Builds every control; the Load handler is the runtime's to run. `closed`
    // runs when the desktop asks the window to close.
    LiveWindow(const FormDesc& form, Runtime& runtime, std::function<void()> closed);

    const FormDesc& description() const { return form_; }
    // The control's widget, or null for a name that is not a windowed or
    // windowless control of this form.
    QWidget* controlWidget(std::string_view name) const;
    // Where the keyboard focus goes for the control (a tabbed container's
    // strip); null for controls that never take it.
    QWidget* focusTarget(std::string_view name) const;

    void setControlVisible(std::string_view name, bool visible);
    void setCurrentTab(std::string_view name, int tab);
    void setTimerInterval(std::string_view name, int milliseconds);
    // No Timer event arrives after this.
    void stopTimers();

    // Where the window stands, by its outer frame.
    WindowPlacement& placement() { return placement_; }
    // Gives the focus to the first shown control in keyboard order.
    void focusFirstControl();

    bool visible(std::string_view control) const override;
    int currentTab(std::string_view tabbedContainer) const override;

    void setVisible(bool visible) override;

protected:
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct LiveControl {
        const ControlDesc* description;
        QWidget* widget = nullptr; // null for a timer
        QTimer* timer = nullptr;   // only for a timer
        bool visible = true;
    };

    void build(std::string_view container, QWidget* parent);
    LiveControl* find(std::string_view name);
    const LiveControl* find(std::string_view name) const;
    const ControlDesc* controlOf(const QWidget* widget) const;
    // Own Visible and, for a tab member, its tab being current.
    void applyShown(const LiveControl& control);

    const FormDesc& form_;
    Runtime& runtime_;
    std::function<void()> closed_;
    std::vector<LiveControl> controls_;
    WindowPlacement placement_;
};

} // namespace korvello::platform
