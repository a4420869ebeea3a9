/*
 * Takes the border out of a picture box's client area and turns mouse and key input into clicks. A
 * left press takes the focus and the capture and starts press_; the release asks press_ whether it
 * was a click, and a lost capture cancels it. Mouse clicks go through the window's mouseClicked(),
 * key clicks straight to its events.
 */
#include "platform/win32/PictureBoxSurface.h"

#include "model/Rules.h"
#include "platform/win32/Keys.h"
#include "platform/win32/Win32Window.h"

#include <windowsx.h>

namespace korvello::win32 {

PictureBoxSurface::PictureBoxSurface(Win32Window& window, const ControlDesc& control, const PictureBox& box, HWND parent)
    : ControlSurface(window, control), box_(box)
{
    build(parent, 0);
}

LRESULT PictureBoxSurface::message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCALCSIZE: {
        // The border lies outside the client area, so the children's windows
        // are cut off at its inner edge, as the paint list cuts them.
        // Device pixels of each side as the paint list draws it.
        RECT& client = wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : *reinterpret_cast<RECT*>(lParam);
        const RECT outer = window_.deviceRect(control_);
        const RECT inner = window_.deviceClient(control_);
        // Both rectangles share one origin, so only their differences move the proposed edges:
        // with outer.left 10 and inner.left 12, the client area starts 2 pixels further in.
        client.left += inner.left - outer.left;
        client.top += inner.top - outer.top;
        client.right -= outer.right - inner.right;
        client.bottom -= outer.bottom - inner.bottom;
        return 0;
    }
    case WM_NCPAINT:
        window_.paintBorder(handle());
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(handle(), nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(handle());
        SetCapture(handle());
        press_.press(true, false);
        return 0;
    case WM_LBUTTONUP: {
        RECT client;
        GetClientRect(handle(), &client);
        // Settled before ReleaseCapture(), which sends WM_CAPTURECHANGED at once and so runs
        // press_.cancel(). Under capture the release may lie left of or above the window, hence
        // the signed coordinates.
        const auto clicked = press_.release(true, PtInRect(&client, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        if (GetCapture() == handle())
            ReleaseCapture();
        if (clicked)
            window_.mouseClicked(control_);
        return 0;
    }
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && cursorOver(control_) == Cursor::Hand) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        return ControlSurface::message(message, wParam, lParam);
    case WM_CAPTURECHANGED:
        press_.cancel();
        return 0;
    case WM_KEYDOWN: {
        if (!takesKey(control_, keyOf(wParam)))
            return ControlSurface::message(message, wParam, lParam);
        // Bit 30 is set when the key was already down, which marks auto-repeat.
        const bool repeat = (lParam & (1 << 30)) != 0;
        if (keyClicks(control_, keyOf(wParam), repeat))
            window_.events().clicked(control_);
        return 0;
    }
    default:
        return ControlSurface::message(message, wParam, lParam);
    }
}

} // namespace korvello::win32
