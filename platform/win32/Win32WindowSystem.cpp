#include "platform/win32/Win32WindowSystem.h"

#include "platform/win32/Surface.h"
#include "platform/win32/Win32Window.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace korvello::win32 {

// A message-only window whose one message runs the tasks queued since: a
// posted message is handled only after the message in hand, so a window
// destroyed from its own handler goes once that handler has returned.
class Win32WindowSystem::TaskWindow final : public Surface {
public:
    TaskWindow() { create(0, 0, L"", {0, 0, 0, 0}, HWND_MESSAGE); }

    void add(std::function<void()> task)
    {
        tasks_.push_back(std::move(task));
        PostMessageW(handle(), kRunTasks, 0, 0);
    }

protected:
    LRESULT message(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kRunTasks)
            return Surface::message(message, wParam, lParam);
        // Tasks queued by these tasks wait for their own message.
        for (const std::function<void()>& task : std::exchange(tasks_, {}))
            task();
        return 0;
    }

private:
    static constexpr UINT kRunTasks = WM_APP + 1;
    std::vector<std::function<void()>> tasks_;
};

Win32WindowSystem::Win32WindowSystem() : tasks_(std::make_unique<TaskWindow>()) {}

Win32WindowSystem::~Win32WindowSystem() = default;

std::unique_ptr<NativeWindow> Win32WindowSystem::create(const FormDesc& form, bool taskbarEntry, WindowEvents& events)
{
    return std::make_unique<Win32Window>(*this, form, taskbarEntry, events);
}

namespace {

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        // Windows go on the work area: the monitor less the taskbar and
        // whatever else the desktop keeps there.
        const RECT& area = info.rcWork;
        reinterpret_cast<std::vector<Monitor>*>(list)->push_back(
            {{int(area.left), int(area.top), int(area.right - area.left), int(area.bottom - area.top)},
             (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
}

} // namespace

std::vector<Monitor> Win32WindowSystem::monitors() const
{
    std::vector<Monitor> list;
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&list));
    return list;
}

void Win32WindowSystem::betweenEvents(std::function<void()> task) { tasks_->add(std::move(task)); }

void Win32WindowSystem::screensChanged()
{
    if (desktop_)
        desktop_->screensChanged();
}

void Win32WindowSystem::removed(Win32Window* window) { std::erase(windows_, window); }

Win32Window* Win32WindowSystem::windowOf(HWND window) const
{
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    const auto at = std::find_if(windows_.begin(), windows_.end(),
                                 [root](const Win32Window* live) { return live->handle() == root; });
    return at == windows_.end() ? nullptr : *at;
}

void Win32WindowSystem::dispatch(const MSG& message)
{
    if (message.message == WM_LBUTTONDOWN || message.message == WM_LBUTTONDBLCLK) {
        // The point from the message itself: GetMessagePos() is not set for
        // a posted message.
        POINT at{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
        ClientToScreen(message.hwnd, &at);
        const HWND root = GetAncestor(message.hwnd, GA_ROOT);
        const DWORD time = DWORD(message.time);
        const bool second = !lastPress_.second && root == lastPress_.root &&
                            time - lastPress_.time <= GetDoubleClickTime() &&
                            std::abs(at.x - lastPress_.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                            std::abs(at.y - lastPress_.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        lastPress_ = {root, time, at, second};
    } else if (message.message == WM_KEYDOWN) {
        // A key's click (Space on a button) is never a double-click's.
        lastPress_ = {};
    }
    // Tab moves the focus by the core's keyboard order from whichever
    // control has it, a desktop button included.
    if (message.message == WM_KEYDOWN && (message.wParam == VK_TAB || message.wParam == VK_RETURN))
        if (Win32Window* window = windowOf(message.hwnd); window && window->keyDown(message.hwnd, message.wParam))
            return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int Win32WindowSystem::run()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        dispatch(message);
    return message.message == WM_QUIT ? int(message.wParam) : 1;
}

} // namespace korvello::win32
