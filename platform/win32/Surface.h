#pragma once
// A window of this program's own: the forms' windows and the message-only
// window that runs tasks between events. All share one window class whose
// procedure hands every message to the object that made the window.

#include <windows.h>

namespace korvello::win32 {

class Surface {
public:
    virtual ~Surface();
    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HWND handle() const { return handle_; }
    // The object that made `window`, while the window exists; null for a
    // window of any other class (the desktop's, COM's).
    static Surface* of(HWND window);

protected:
    // Makes the window; its messages reach message() from WM_NCCREATE on.
    void create(DWORD exStyle, DWORD style, const wchar_t* title, const RECT& place, HWND parent);
    virtual LRESULT message(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static ATOM windowClass();
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND handle_ = nullptr;
};

} // namespace korvello::win32
