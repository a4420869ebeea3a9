#pragma once
// A window of this program's own drawing: the forms, picture boxes, tabbed
// containers and status bars. All share one window class whose procedure
// hands every message to the object that made the window.

#include <windows.h>

namespace korvello::win32 {

class Surface {
public:
    virtual ~Surface();
    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HWND handle() const { return handle_; }

protected:
    // Makes the window; its messages reach message() from WM_NCCREATE on.
    void create(DWORD exStyle, DWORD style, const wchar_t* title, const RECT& place, HWND parent);
    virtual LRESULT message(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND handle_ = nullptr;
};

} // namespace korvello::win32
