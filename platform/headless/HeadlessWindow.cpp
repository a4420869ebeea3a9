/*
 * Stands in for a real window by keeping its state in plain fields and maps. The core's setters
 * record values that the queries read back, and raw pointer and key input reaches the input rules
 * only while the window is shown and not destroyed. Each window enters itself in the system's list
 * when built and leaves it in its destructor, so the system must outlive it.
 */
#include "platform/headless/HeadlessWindow.h"

#include "model/Units.h"
#include "platform/headless/HeadlessWindowSystem.h"

#include <utility>

namespace korvello::headless {

HeadlessWindow::HeadlessWindow(HeadlessWindowSystem& system, const FormDesc& form, bool taskbarEntry,
                               WindowEvents& events)
    : system_(system), form_(form), events_(events), taskbarEntry_(taskbarEntry),
      clientOrigin_{pixelsFromTwips(form.clientLeft), pixelsFromTwips(form.clientTop)}, input_(form, *this, events)
{
    // Each tabbed container starts on its first tab, so currentTab does not answer kNoTab for one
    // the core has yet to set.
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
    input_.cancelPress();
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
    // A control the core has said nothing about counts as hidden.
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

void HeadlessWindow::pointerDown(Point at, bool secondOfDouble)
{
    if (takesInput())
        input_.pointerDown(at, secondOfDouble);
}

// A release where the window takes no input any more ends the press without
// a click.
void HeadlessWindow::pointerUp(Point at)
{
    if (takesInput())
        input_.pointerUp(at);
    else
        input_.cancelPress();
}

void HeadlessWindow::key(Key key, bool shift)
{
    if (takesInput())
        input_.key(key, shift, false);
}

void HeadlessWindow::timerDue(const ControlDesc& timer)
{
    // Being hidden does not stop a timer; an interval of 0, or none set, does.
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
    // Only the first call passes, so the loss is reported once. Both flags are settled before the
    // event, so its handler already finds the window closed to input.
    if (std::exchange(destroyed_, true))
        return;
    shown_ = false;
    events_.destroyedOutside();
}

} // namespace korvello::headless
