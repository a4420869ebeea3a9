#include "platform/win32/Win32WindowSystem.h"

#include "platform/win32/Colours.h"
#include "platform/win32/Surface.h"
#include "platform/win32/Win32Window.h"

#include <algorithm>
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

Rect rectOf(const RECT& rect) { return {int(rect.left), int(rect.top), int(rect.right - rect.left), int(rect.bottom - rect.top)}; }

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // The work area is the monitor less the taskbar and whatever else the
    // desktop keeps there.
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<Monitor>*>(list)->push_back(
            {rectOf(info.rcMonitor), rectOf(info.rcWork), (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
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

DesktopColours Win32WindowSystem::colours() const { return desktopColours(); }

// The user's double-click speed; the double-click rectangle is centred on
// the first press, so a second may lie half its size away each way, the
// nearer of its width and height for both. Windows keeps one setting for
// the mouse and for a finger's taps, which come as the mouse's messages.
DoubleClickLimits Win32WindowSystem::doubleClickLimits(PointerKind) const
{
    const int across = GetSystemMetricsForDpi(SM_CXDOUBLECLK, 96) / 2;
    const int down = GetSystemMetricsForDpi(SM_CYDOUBLECLK, 96) / 2;
    return {double(GetDoubleClickTime()), std::min(across, down)};
}

void Win32WindowSystem::screensChanged()
{
    if (desktop_)
        desktop_->screensChanged();
}

void Win32WindowSystem::dispatch(const MSG& message)
{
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
