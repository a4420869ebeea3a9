#pragma once
// One live window as the core keeps it, the same for every binding: its
// controls' states (each control's own Visible, each tabbed container's
// current tab, the timers), the keyboard's focus, what the raw pointer and
// keys mean (a press, a drag off, a release, a double-click by time and
// place, Space and Return, a held key, Tab), the pointer's shape, the paint
// list and what an event made it draw otherwise (the binding repaints
// that), the status bar's clock, and the accessible tree with what changed
// in it. The binding's native window only shows what this decides
// (flow/Binding.h).
//
// Sections: the flow's steps; the controls' states; raw input; painting and
// the screen reader's tree; the clock.

#include "flow/Binding.h"
#include "model/AccessibleTree.h"
#include "model/DoubleClick.h"
#include "model/LineCache.h"
#include "model/Rules.h"
#include "model/Runtime.h"
#include "model/StatusPanels.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvello {

class WindowModel;

// What the window flow hears of a window (flow/Windows.h).
class WindowFlowEvents {
public:
    virtual ~WindowFlowEvents() = default;
    virtual void closeRequested(WindowModel& window) = 0;
    virtual void destroyedOutside(WindowModel& window) = 0;
    virtual void frameChanged(WindowModel& window, Margins frame) = 0;
};

class WindowModel final : public WindowEvents, public ControlStates {
public:
    // Builds the native window, hidden, every timer at its described
    // interval. Handlers run on `runtime`.
    WindowModel(const FormDesc& form, bool taskbarEntry, WindowSystem& system, Runtime& runtime,
                WindowFlowEvents& flow);
    ~WindowModel() override;
    WindowModel(const WindowModel&) = delete;
    WindowModel& operator=(const WindowModel&) = delete;

    const FormDesc& form() const { return form_; }
    NativeWindow& native() { return *native_; }

    // --- The flow's steps ------------------------------------------------

    // Shown for the flow (the native window follows at once).
    void show();
    // Hidden for the flow; off the screen once the event in hand has ended
    // (hideNative), so that a window the same handler shows is mapped in
    // the place this one leaves.
    void hideForFlow() { shown_ = false; }
    void hideNative();
    bool shown() const { return shown_; }
    // Destroyed for the flow, still on screen until the event in hand ends;
    // nothing the user does to it counts any more, and no timer ticks.
    void leave();
    bool leaving() const { return leaving_; }
    // The keyboard on the first control it reaches, as a window shown for
    // the first time has it.
    void focusFirstControl();

    // --- The controls' states -----------------------------------------------

    void setVisible(const ControlDesc& control, bool visible);
    void setCurrentTab(const ControlDesc& control, int tab);
    // Milliseconds; 0 stops the timer.
    void setTimerInterval(const ControlDesc& timer, int milliseconds);
    int timerInterval(std::string_view timer) const;

    bool visible(std::string_view control) const override;
    int currentTab(std::string_view control) const override;

    // The control with the keyboard; null for none.
    const ControlDesc* focused() const { return focused_; }
    // A clickable control drawn held down (the pointer or Space on it);
    // null for none.
    const ControlDesc* heldDown() const;
    Cursor cursor() const { return cursor_; }
    // A status bar panel's text as it shows now, panels from 0.
    std::string panelText(const ControlDesc& bar, int panel) const;

    // --- What the binding tells ---------------------------------------------

    void pointerDown(Point at, double time, PointerKind kind) override;
    void pointerMove(Point at) override;
    void pointerUp(Point at) override;
    void pointerCancel() override;
    void pointerLeft() override;
    bool keyDown(Key key, bool shift, bool autoRepeat) override;
    bool keyUp(Key key) override;
    void keyboardLeft() override;
    void timerDue(int timer) override;
    void closeRequested() override;
    void destroyedOutside() override;
    void frameChanged(Margins frame) override;
    void lookChanged() override;

    const std::vector<PaintOp>& paintList() override;
    const AccessibleNode& accessibleTree() override;
    void accessibleAction(std::string_view key) override;

private:
    struct ShownStates final : ControlStates {
        std::map<std::string_view, bool> ownVisible;
        std::map<std::string_view, int> currentTabs;
        bool visible(std::string_view control) const override;
        int currentTab(std::string_view control) const override;
    };

    bool takesInput() const { return shown_ && !leaving_; }
    // Logical pixels (96 dpi) of a device point of the client area.
    Point logical(Point device);
    void focus(const ControlDesc* control);
    // The keyboard leaves a control that is no longer shown or seen for the
    // first one it reaches.
    void keepFocusReachable();
    // A click of the control, or a double-click's second (the core decides
    // whether it counts): its Click handler, while it is shown.
    void clicked(const ControlDesc& control);
    void doubleClicked(const ControlDesc& control);
    void chooseTab(const ControlDesc& tabs, int tab);
    // Something the window shows or says changed: once the event in hand
    // has ended, what it draws otherwise is invalidated and the screen
    // reader told.
    void changed();
    // A button held down or let go of: only what the window draws changes,
    // not what a screen reader reads.
    void heldChanged();
    void refresh();
    void armClock();
    LivePanelNeeds measurePanels();
    int timerNumber(const ControlDesc& timer) const;

    const FormDesc& form_;
    WindowSystem& system_;
    Runtime& runtime_;
    WindowFlowEvents& flow_;
    std::unique_ptr<NativeWindow> native_;
    bool shown_ = false;
    bool leaving_ = false;

    ShownStates states_;
    std::map<std::string_view, int> intervals_; // milliseconds, 0: stopped
    const ControlDesc* focused_ = nullptr;

    // A press of the pointer on a clickable control, until its release, and
    // whether the pointer is over it now; the control Space went down on.
    const ControlDesc* pressed_ = nullptr;
    bool pressedOver_ = false;
    bool pressSecondOfDouble_ = false;
    const ControlDesc* spaceDown_ = nullptr;
    DoubleClicks doubleClicks_;
    // The last click, and what was shown just before it, for a
    // double-click's second press.
    const ControlDesc* firstClick_ = nullptr;
    ShownStates shownAtFirstClick_;
    Cursor cursor_ = Cursor::Arrow;

    // The list and the tree as they are (rebuilt when stale), and as the
    // binding and the screen reader were last told of them.
    std::vector<PaintOp> list_;
    bool listStale_ = true;
    int listDpi_ = 0;
    std::vector<PaintOp> told_;
    bool listTold_ = false;
    int toldDpi_ = 0;
    AccessibleNode tree_;
    bool treeStale_ = true;
    std::optional<AccessibleNode> treeTold_;
    bool treeUntold_ = true; // changed since the screen reader was told
    bool refreshQueued_ = false;
    LineCache lines_;

    // The status bar's widest texts, and what the time and date panels show
    // with the minute and day they were written for.
    const StatusBar* bar_ = nullptr;
    LivePanelNeeds panelNeeds_;
    mutable std::pair<int, std::string> timeShown_{-1, {}};
    mutable std::pair<int, std::string> dateShown_{-1, {}};

    // Tasks queued between events check that the window still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Timers by number: the status bar's clock, then each Timer control by its
// place in the description.
inline constexpr int kClockTimer = 0;

} // namespace korvello
