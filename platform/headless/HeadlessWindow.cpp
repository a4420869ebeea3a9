#include "platform/headless/HeadlessWindow.h"

#include "model/HitTest.h"
#include "model/TabStrip.h"
#include "model/Units.h"
#include "platform/headless/HeadlessWindowSystem.h"

#include <utility>

namespace korvello::headless {

HeadlessWindow::HeadlessWindow(HeadlessWindowSystem& system, const FormDesc& form, bool taskbarEntry,
                               WindowEvents& events)
    : system_(system), form_(form), events_(events), taskbarEntry_(taskbarEntry),
      clientOrigin_{pixelsFromTwips(form.clientLeft), pixelsFromTwips(form.clientTop)}
{
    for (const ControlDesc& control : form.controls)
        if (control.kind() == Kind::TabbedContainer)
            currentTabs_[control.name] = 0;
    system_.opened(*this);
}

HeadlessWindow::~HeadlessWindow() { system_.closed(*this); }

void HeadlessWindow::show()
{
    shown_ = true;
    system_.raised(*this);
}

void HeadlessWindow::hide()
{
    shown_ = false;
    pressed_ = nullptr;
}

void HeadlessWindow::setOuterLeft(double twips) { clientOrigin_.x = nearestPixel(twips); }
void HeadlessWindow::setOuterTop(double twips) { clientOrigin_.y = nearestPixel(twips); }

void HeadlessWindow::setControlShown(const ControlDesc& control, bool shown) { controlShown_[control.name] = shown; }
void HeadlessWindow::setCurrentTab(const ControlDesc& control, int tab) { currentTabs_[control.name] = tab; }

void HeadlessWindow::setTimerInterval(const ControlDesc& control, int milliseconds)
{
    timerIntervals_[control.name] = milliseconds;
}

bool HeadlessWindow::visible(std::string_view control) const
{
    const auto at = controlShown_.find(control);
    return at != controlShown_.end() && at->second;
}

int HeadlessWindow::currentTab(std::string_view control) const
{
    const auto at = currentTabs_.find(control);
    return at == currentTabs_.end() ? kNoTab : at->second;
}

int HeadlessWindow::timerInterval(std::string_view timer) const
{
    const auto at = timerIntervals_.find(timer);
    return at == timerIntervals_.end() ? 0 : at->second;
}

// A press gives the focus to a control that takes it. A tab strip turns to
// the tab under the press as it goes down; a clickable control clicks on a
// release over it.
void HeadlessWindow::pointerDown(Point at, bool secondOfDouble)
{
    pressed_ = nullptr;
    const ControlDesc* control = takesInput() ? controlAt(form_, *this, at) : nullptr;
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

void HeadlessWindow::pointerUp(Point at)
{
    const ControlDesc* pressed = std::exchange(pressed_, nullptr);
    if (!pressed)
        return;
    const bool over = takesInput() && controlAt(form_, *this, at) == pressed;
    if (const auto click = press_.release(true, over))
        *click == ClickKind::SecondOfDouble ? events_.doubleClicked(*pressed) : events_.clicked(*pressed);
}

// Tab and Shift+Tab are the window's; the other keys are the focused
// control's.
void HeadlessWindow::key(Key key, bool shift)
{
    if (!takesInput())
        return;
    if (key == Key::Tab)
        return events_.focusStep(focused_, !shift);
    if (!focused_)
        return;
    if (keyClicks(*focused_, key, false))
        return events_.clicked(*focused_);
    if (const auto* tabs = focused_->as<TabbedContainer>())
        if (const auto tab = tabAfterKey(*tabs, key, currentTab(focused_->name)))
            events_.tabChosen(*focused_, *tab);
}

void HeadlessWindow::timerDue(const ControlDesc& timer)
{
    if (!destroyed_ && timerInterval(timer.name) > 0)
        events_.ticked(timer);
}

void HeadlessWindow::closeByDesktop()
{
    if (!destroyed_)
        events_.closeRequested();
}

void HeadlessWindow::destroyOutside()
{
    if (std::exchange(destroyed_, true))
        return;
    shown_ = false;
    events_.destroyedOutside();
}

} // namespace korvello::headless
