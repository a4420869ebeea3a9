#pragma once
// A desktop without a screen: monitors as configured, windows that draw
// nothing, a clock that stands still, and the tasks queued between events
// run when the caller says the event in hand has ended.

#include "flow/Binding.h"

#include <deque>
#include <functional>
#include <vector>

namespace korvello::headless {

class HeadlessWindow;

class HeadlessWindowSystem final : public WindowSystem, private Clock {
public:
    // Pixels; one 800x600 monitor unless told.
    explicit HeadlessWindowSystem(std::vector<Monitor> monitors = {{{0, 0, 800, 600}, {0, 0, 800, 600}, true}});

    std::unique_ptr<NativeWindow> create(const FormDesc& form, bool taskbarEntry, WindowEvents& events) override;
    std::vector<Monitor> monitors() const override { return monitors_; }
    void betweenEvents(std::function<void()> task) override { tasks_.push_back(std::move(task)); }
    // Its monitors never change.
    void reportDesktopTo(DesktopEvents*) override {}
    Clock& clock() override { return *this; }
    DesktopColours colours() const override { return {}; }
    // A desktop's usual: half a second, two pixels each way.
    DoubleClickLimits doubleClickLimits(PointerKind) const override { return {500, 2}; }
    // The event in hand has ended: runs every queued task, and those they
    // queue, until none is left.
    void runBetweenEvents();

    // The window the keyboard reaches: the last one shown that is still
    // shown; null for none.
    HeadlessWindow* active() const;

    // A window's own report of its life and its showing.
    void opened(HeadlessWindow& window);
    void closed(HeadlessWindow& window);
    void raised(HeadlessWindow& window);

private:
    // 14 December 2026, 22:48, in the C locale's formats.
    LocalTime now() override { return {2026, 12, 14, 22, 48, 0, 0}; }
    std::string shortTime(int hour, int minute) override;
    std::string shortDate(int year, int month, int day) override;

    std::vector<Monitor> monitors_;
    std::deque<std::function<void()>> tasks_;
    // Every window, the one shown last first.
    std::vector<HeadlessWindow*> windows_;
};

} // namespace korvello::headless
