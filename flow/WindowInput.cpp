#include "flow/WindowInput.h"

#include "model/HitTest.h"
#include "model/TabStrip.h"

#include <utility>

namespace korvello {

WindowInput::WindowInput(const FormDesc& form, const ControlStates& states, WindowEvents& events)
    : form_(form), states_(states), events_(events)
{
}

// A press gives the focus to a control that takes it. A tab strip turns to
// the tab under the press as it goes down; a clickable control clicks on a
// release over it.
void WindowInput::pointerDown(Point at, bool secondOfDouble)
{
    pressed_ = nullptr;
    const ControlDesc* control = controlAt(form_, states_, at);
    if (!control)
        return;
    if (takesFocus(control->kind()))
        focused_ = control;
    if (const auto* tabs = control->as<TabbedContainer>()) {
        const Rect drawn = rectInForm(form_, *control);
        const int tab = tabStripGeometry(*control, *tabs).tabAt({at.x - drawn.left, at.y - drawn.top}, tabs->tabs);
        if (tab >= 0)
            events_.tabChosen(*control, tab);
    } else if (clickable(*control)) {
        pressed_ = control;
        press_.press(true, secondOfDouble);
    }
}

void WindowInput::pointerUp(Point at)
{
    const ControlDesc* pressed = std::exchange(pressed_, nullptr);
    if (!pressed)
        return;
    const bool over = controlAt(form_, states_, at) == pressed;
    if (const auto click = press_.release(true, over))
        *click == ClickKind::SecondOfDouble ? events_.doubleClicked(*pressed) : events_.clicked(*pressed);
}

// Tab and Shift+Tab are the window's; the other keys are the focused
// control's.
bool WindowInput::key(Key key, bool shift, bool autoRepeat)
{
    if (key == Key::Tab) {
        events_.focusStep(focused_, !shift);
        return true;
    }
    if (!focused_)
        return false;
    if (takesKey(*focused_, key)) {
        if (keyClicks(*focused_, key, autoRepeat))
            events_.clicked(*focused_);
        return true;
    }
    const auto* tabs = focused_->as<TabbedContainer>();
    if (!tabs || !tabStripTakesKey(*tabs, key))
        return false;
    if (const auto tab = tabAfterKey(*tabs, key, states_.currentTab(focused_->name)))
        events_.tabChosen(*focused_, *tab);
    return true;
}

void WindowInput::cancelPress()
{
    pressed_ = nullptr;
    press_.cancel();
}

} // namespace korvello
