/*
 * Keeps a window's state in plain members and reports its life and showing to its
 * HeadlessWindowSystem. The constructor registers the window and the destructor takes it off
 * again, so the system must outlive it; the form and the event receiver are held by reference too.
 * show() also moves the window to the front of the system's order.
 */
#include "platform/headless/HeadlessWindow.h"

#include "model/Units.h"
#include "platform/headless/HeadlessWindowSystem.h"

#include <utility>

namespace korvello::headless {

namespace {

class EvenMeasure final : public TextMeasure {
public:
    double advance(const Font&, std::string_view text, bool) override { return 6.0 * double(text.size()); }
    double lineHeight(const Font&) override { return 13; }
};

} // namespace

HeadlessWindow::HeadlessWindow(HeadlessWindowSystem& system, const FormDesc& form, bool taskbarEntry,
                               WindowEvents& events)
    : system_(system), form_(form), events_(events), taskbarEntry_(taskbarEntry),
      clientOrigin_{pixelsFromTwips(form.clientLeft), pixelsFromTwips(form.clientTop)}
{
    system_.opened(*this);
}

HeadlessWindow::~HeadlessWindow() { system_.closed(*this); }

void HeadlessWindow::show()
{
    shown_ = true;
    system_.raised(*this);
}

void HeadlessWindow::hide() { shown_ = false; }

void HeadlessWindow::setOuterLeft(double twips) { clientOrigin_.x = nearestPixel(twips); }
void HeadlessWindow::setOuterTop(double twips) { clientOrigin_.y = nearestPixel(twips); }

TextMeasure& HeadlessWindow::measure(int)
{
    static EvenMeasure measure;
    return measure;
}

void HeadlessWindow::accessibleChanged(const std::vector<AccessibleChange>& changes)
{
    told_.insert(told_.end(), changes.begin(), changes.end());
}

int HeadlessWindow::timer(int timer) const
{
    // A timer that was never set reads as 0, the same as a stopped one.
    const auto at = timers_.find(timer);
    return at == timers_.end() ? 0 : at->second;
}

void HeadlessWindow::destroyOutside()
{
    // The flag is set before the event goes out, so a repeated or nested call returns here and the
    // core is told once.
    if (std::exchange(destroyed_, true))
        return;
    shown_ = false;
    events_.destroyedOutside();
}

} // namespace korvello::headless
