#pragma once
// The desktop as the core sees it on Windows: a top-level window for each
// form, the monitors with their work areas, tasks run between events, the
// user's clock and formats, the system colours, the double-click limits,
// and the message loop.

#include "flow/Binding.h"
#include "platform/win32/SystemClock.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

namespace korvello::win32 {

class Win32WindowSystem final : public WindowSystem {
public:
    Win32WindowSystem();
    ~Win32WindowSystem() override;

    std::unique_ptr<NativeWindow> create(const FormDesc& form, bool taskbarEntry, WindowEvents& events) override;
    std::vector<Monitor> monitors() const override;
    void betweenEvents(std::function<void()> task) override;
    void reportDesktopTo(DesktopEvents* events) override { desktop_ = events; }
    Clock& clock() override { return clock_; }
    DesktopColours colours() const override;
    DoubleClickLimits doubleClickLimits(PointerKind kind) const override;

    // A window heard that the monitors or the desktop's scale changed.
    void screensChanged();

    // One message as the loop handles it.
    static void dispatch(const MSG& message);
    // The loop, until a WM_QUIT; its exit status.
    int run();

private:
    class TaskWindow;
    std::unique_ptr<TaskWindow> tasks_;
    SystemClock clock_;
    DesktopEvents* desktop_ = nullptr;
};

} // namespace korvello::win32
