#pragma once
// A window that draws nothing. It records what the core tells it (shown,
// its place, its timers, the pointer's shape, what it must repaint, what a
// screen reader is told) and hands the core the desktop's raw input as a
// real window does; every rule the input meets is the core's
// (flow/WindowModel.h).

#include "flow/Binding.h"

#include <map>
#include <vector>

namespace korvello::headless {

class HeadlessWindowSystem;

class HeadlessWindow final : public NativeWindow {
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
    // The layout's scale, in a measure of its own: every character 6 pixels
    // wide, a line 13 high.
    int dpi() override { return 96; }
    TextMeasure& measure(int dpi) override;
    void invalidate(const Rect& area) override { invalidated_.push_back(area); }
    void setCursor(Cursor cursor) override { cursor_ = cursor; }
    void setTimer(int timer, int milliseconds) override { timers_[timer] = milliseconds; }
    void accessibleChanged(const std::vector<AccessibleChange>& changes) override;

    const FormDesc& form() const { return form_; }
    WindowEvents& events() { return events_; }
    bool shown() const { return shown_; }
    bool taskbarEntry() const { return taskbarEntry_; }
    Cursor cursor() const { return cursor_; }
    // Milliseconds; 0: stopped.
    int timer(int timer) const;
    // Another program destroyed it: it takes no input any more.
    bool destroyed() const { return destroyed_; }
    void destroyOutside();

private:
    HeadlessWindowSystem& system_;
    const FormDesc& form_;
    WindowEvents& events_;
    const bool taskbarEntry_;
    bool shown_ = false;
    bool destroyed_ = false;
    Point clientOrigin_; // pixels, on the screen
    Cursor cursor_ = Cursor::Arrow;
    std::map<int, int> timers_; // milliseconds by number
    std::vector<Rect> invalidated_;
    std::vector<AccessibleChange> told_;
};

} // namespace korvello::headless
