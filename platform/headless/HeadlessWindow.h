#pragma once
// A window that draws nothing. It records what the core tells it (shown, its
// place, each control's shown state, the current tabs, the timers, the
// focus) and takes the desktop's raw input as a real window does, through
// the core's rules for raw input (flow/WindowInput.h).

#include "flow/Binding.h"
#include "flow/WindowInput.h"
#include "model/ControlInput.h"
#include "model/Rules.h"

#include <map>
#include <string_view>

namespace korvello::headless {

class HeadlessWindowSystem;

class HeadlessWindow final : public NativeWindow, public ControlStates {
public:
    HeadlessWindow(HeadlessWindowSystem& system, const FormDesc& form, bool taskbarEntry, WindowEvents& events);
    ~HeadlessWindow() override;
    HeadlessWindow(const HeadlessWindow&) = delete;
    HeadlessWindow& operator=(const HeadlessWindow&) = delete;

    void show() override;
    void hide() override;
    // No desktop draws a frame round it.
    Margins frame() override { return {}; }
    Point clientOrigin() override { return clientOrigin_; }
    void setOuterLeft(double twips) override;
    void setOuterTop(double twips) override;
    void moveOuter(Point topLeft) override { clientOrigin_ = topLeft; }
    void setControlShown(const ControlDesc& control, bool shown) override;
    void setCurrentTab(const ControlDesc& control, int tab) override;
    void setTimerInterval(const ControlDesc& control, int milliseconds) override;
    void focus(const ControlDesc& control) override { input_.focus(control); }

    const FormDesc& form() const { return form_; }
    bool shown() const { return shown_; }
    bool taskbarEntry() const { return taskbarEntry_; }
    // Another program destroyed it: it takes no input any more.
    bool destroyed() const { return destroyed_; }
    // The control is drawn in its own right, as the core last said: its own
    // Visible, and for a tab member its tab being current.
    bool visible(std::string_view control) const override;
    int currentTab(std::string_view control) const override;
    // Milliseconds; 0: stopped.
    int timerInterval(std::string_view timer) const;
    // Null for none.
    const ControlDesc* focused() const { return input_.focused(); }

    // The desktop's raw input. Points are pixels in the client area;
    // `secondOfDouble`: the desktop counts this press, by its time and
    // distance, as a double-click's second.
    void pointerDown(Point at, bool secondOfDouble);
    void pointerUp(Point at);
    void key(Key key, bool shift);
    void timerDue(const ControlDesc& timer);
    void closeByDesktop();
    void destroyOutside();

private:
    bool takesInput() const { return shown_ && !destroyed_; }

    HeadlessWindowSystem& system_;
    const FormDesc& form_;
    WindowEvents& events_;
    const bool taskbarEntry_;
    bool shown_ = false;
    bool destroyed_ = false;
    Point clientOrigin_; // pixels, on the screen
    std::map<std::string_view, bool> controlShown_;
    std::map<std::string_view, int> currentTabs_;
    std::map<std::string_view, int> timerIntervals_; // milliseconds
    WindowInput input_;
};

} // namespace korvello::headless
