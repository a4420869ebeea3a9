#pragma once
// A live window built from its form description: the top-level widget and
// its controls by name. It shows what the core tells it to and forwards the
// user's events to the core (flow/Binding.h); it decides nothing itself. It
// draws itself and every control by running the core's paint list
// (model/Paint.h); the controls' widgets only take the input, the focus and
// the screen reader's questions, but for the push buttons, which are Qt's.

#include "flow/Binding.h"
#include "model/Description.h"
#include "model/LineCache.h"
#include "model/Rules.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/x11/WindowPlacement.h"

#include <QWidget>

#include <string_view>
#include <vector>

class QTimer;

namespace korvello::platform {

class LiveWindow : public QWidget, public NativeWindow, public ControlStates {
    Q_OBJECT

public:
    // Builds every control, hidden at the description's place; without
    // `taskbarEntry`, out of the taskbar and the pager.
    LiveWindow(const FormDesc& form, bool taskbarEntry, WindowEvents& events);

    const FormDesc& description() const { return form_; }
    // The control's widget, or null for a name that is not a windowed or
    // windowless control of this form.
    QWidget* controlWidget(std::string_view name) const;
    // Where the keyboard focus goes for the control (a tabbed container's
    // strip); null for controls that never take it.
    QWidget* focusTarget(std::string_view name) const;
    // The control whose widget (or a part of it) `widget` is; null for none.
    const ControlDesc* controlOf(const QWidget* widget) const;

    // The window manager set the window's frame: one it told only once it
    // managed the window goes to the core.
    void frameExtentsChanged();
    // Another program destroyed the native window.
    void destroyedOutside() { events_.destroyedOutside(); }

    // What the core asks (flow/Binding.h). show() also activates the window.
    void show() override;
    void hide() override;
    Margins frame() override;
    Point clientOrigin() override;
    void setOuterLeft(double twips) override;
    void setOuterTop(double twips) override;
    void moveOuter(Point topLeft) override;
    void setControlShown(const ControlDesc& control, bool shown) override;
    void setCurrentTab(const ControlDesc& control, int tab) override;
    void setTimerInterval(const ControlDesc& control, int milliseconds) override;
    void focus(const ControlDesc& control) override;

    void setVisible(bool visible) override;

    // The controls as their widgets show them: a control's own Visible is
    // its widget's, a tabbed container's current tab its strip's.
    bool visible(std::string_view control) const override;
    int currentTab(std::string_view control) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct LiveControl {
        const ControlDesc* description;
        QWidget* widget = nullptr; // null for a timer
        QTimer* timer = nullptr;   // only for a timer
    };

    void build(std::string_view container, QWidget* parent);
    const LiveControl* find(std::string_view name) const;
    // The control whose widget has the keyboard focus; null for none.
    const ControlDesc* focusedControl() const;
    PaintState paintState(const Scheme& scheme, int dpi, const std::vector<std::string>& panelTexts) const;
    // The shown labels' text rectangles, in device pixels at `dpi`.
    std::vector<Rect> labelText(int dpi) const;

    const FormDesc& form_;
    WindowEvents& events_;
    std::vector<LiveControl> controls_;
    WindowPlacement placement_;
    QtMeasure measure_;
    // The labels' lines as measure_ breaks them, whose faces stay the same
    // for the whole run.
    LineCache lines_;
    QtSurface surface_;
    // What the surface's list was made from: a paint that finds the same
    // (a push button's own repaint, a part of the window exposed again)
    // runs it again. `shown` counts the core's changes of what is shown.
    struct ListMadeOf {
        int shown = 0;
        const ControlDesc* focused = nullptr;
        int dpi = 0;
        qint64 colours = 0; // the palettes' cache keys
        qint64 desktopColours = 0;
        std::vector<std::string> panelTexts;
        bool operator==(const ListMadeOf&) const = default;
    };
    ListMadeOf listMadeOf_;
    int shownChanges_ = 0;
    // Why the next focus() moves the focus: Tab and Shift+Tab show the focus
    // mark where a click or the start does not.
    Qt::FocusReason focusReason_ = Qt::OtherFocusReason;
};

} // namespace korvello::platform
