#pragma once
// The desktop as the core sees it on Windows: windows made from the
// descriptions, the monitors, tasks run between events, and the message
// loop, which gives Tab and Return to the program's windows before any
// control sees them.

#include "flow/Binding.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

namespace korvello::win32 {

class Win32Window;

class Win32WindowSystem final : public WindowSystem {
public:
    Win32WindowSystem();
    ~Win32WindowSystem() override;

    std::unique_ptr<NativeWindow> create(const FormDesc& form, bool taskbarEntry, WindowEvents& events) override;
    std::vector<Monitor> monitors() const override;
    void betweenEvents(std::function<void()> task) override;
    void reportDesktopTo(DesktopEvents* events) override { desktop_ = events; }

    // A window heard that the monitors or the scale changed.
    void screensChanged();

    // One message as the loop handles it.
    void dispatch(const MSG& message);
    // The mouse press in hand is the second of a double-click: in the same
    // top-level window as the one before, within the desktop's double-click
    // time and distance, and that one was no second press itself. Windows
    // says so only when both presses hit one window; here the first click
    // may take its control away and the second lands on another.
    bool secondPress() const { return lastPress_.second; }
    // The loop, until a WM_QUIT; its exit status.
    int run();

    // Every window built here, while it exists.
    void added(Win32Window* window) { windows_.push_back(window); }
    void removed(Win32Window* window);
    // The program's window holding `window`; null for none.
    Win32Window* windowOf(HWND window) const;

private:
    class TaskWindow;
    std::unique_ptr<TaskWindow> tasks_;
    std::vector<Win32Window*> windows_;
    DesktopEvents* desktop_ = nullptr;
    struct Press {
        HWND root = nullptr;
        DWORD time = 0;
        POINT at{};
        bool second = false;
    };
    Press lastPress_;
};

} // namespace korvello::win32
