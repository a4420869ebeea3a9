// keep_desktop: holds Wine's desktop process (explorer.exe /desktop) up for
// a whole test session. Wine ends it a moment after the last program on the
// desktop ends and starts it again with the next one: most of a second for
// every program a test starts, and the restarted desktop would hold on to
// that test's output. Says "ready" once the desktop is up, then runs until
// the session's Wine server ends it.

#include <windows.h>

#include <cstdio>

int wmain()
{
    // Returns once Wine's desktop process has made the desktop window.
    GetDesktopWindow();
    std::puts("ready");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
