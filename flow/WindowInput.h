#pragma once
// A window's raw input as a toolkit-free desktop delivers it: pointer presses
// and releases at points of the client area, and keys. It finds the control
// under the pointer and what a key means by the core's rules, keeps the
// focus and the press in hand, and reports the outcome to the core. A
// binding that draws its windows itself feeds its events here.

#include "flow/Binding.h"
#include "model/ControlInput.h"
#include "model/Rules.h"

namespace korvello {

class WindowInput {
public:
    WindowInput(const FormDesc& form, const ControlStates& states, WindowEvents& events);

    // Points are pixels at 96 dpi in the client area; `secondOfDouble`: the
    // desktop counts this press, by its time and distance, as a
    // double-click's second.
    void pointerDown(Point at, bool secondOfDouble);
    void pointerUp(Point at);
    // Whether the window took the key: Tab and Shift+Tab always, the other
    // keys where the focused control answers them. `autoRepeat`: the key is
    // held and this press is the desktop's repeat.
    bool key(Key key, bool shift, bool autoRepeat);

    // The window was hidden or lost the pointer: a press in hand ends
    // without a click.
    void cancelPress();
    void focus(const ControlDesc& control) { focused_ = &control; }
    // Null for none.
    const ControlDesc* focused() const { return focused_; }
    // The clickable control a press went down on, until its release; null
    // for none.
    const ControlDesc* pressed() const { return pressed_; }

private:
    const FormDesc& form_;
    const ControlStates& states_;
    WindowEvents& events_;
    const ControlDesc* focused_ = nullptr;
    const ControlDesc* pressed_ = nullptr;
    PointerPress press_;
};

} // namespace korvello
