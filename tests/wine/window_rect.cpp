// window_rect TITLE: prints the outer rectangle Windows holds for the visible
// top-level window of that title, as the program set it ("left top width
// height"), then the work area of the monitor it is on, the same way.
// Exits with 1 when there is no such window.

#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_rect TITLE\n");
        return 2;
    }
    HWND window = FindWindowW(nullptr, argv[1]);
    RECT outer{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!window || !GetWindowRect(window, &outer) ||
        !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return 1;
    const RECT& work = monitor.rcWork;
    std::printf("%ld %ld %ld %ld\n%ld %ld %ld %ld\n", outer.left, outer.top, outer.right - outer.left,
                outer.bottom - outer.top, work.left, work.top, work.right - work.left, work.bottom - work.top);
    return 0;
}
