#include "platform/win32/PictureBoxSurface.h"

#include "model/Rules.h"
#include "platform/win32/Colours.h"
#include "platform/win32/Keys.h"
#include "platform/win32/Painting.h"
#include "platform/win32/Pictures.h"
#include "platform/win32/Win32Window.h"

#include <windowsx.h>

namespace korvello::win32 {

PictureBoxSurface::PictureBoxSurface(Win32Window& window, const ControlDesc& control, const PictureBox& box, HWND parent)
    : ControlSurface(window, control), box_(box)
{
    build(parent, 0);
}

int PictureBoxSurface::border() const { return window_.scale().px(borderPixels(box_.borderStyle, box_.appearance)); }

void PictureBoxSurface::paintBorder()
{
    HDC dc = GetWindowDC(handle());
    RECT outer;
    GetWindowRect(handle(), &outer);
    OffsetRect(&outer, -outer.left, -outer.top);
    drawBorder(dc, outer, box_.borderStyle, box_.appearance, window_.scale());
    ReleaseDC(handle(), dc);
}

void PictureBoxSurface::paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle(), &paint);
    RECT client;
    GetClientRect(handle(), &client);
    fill(dc, client, painted(box_.backColor));
    if (const Picture* picture = window_.picture(box_.picture))
        picture->draw(dc, 0, 0, window_.scale().dpi());
    window_.paintWindowless(dc, control_.name, box_.backColor);
    // One pixel inside the client area, readable on whatever the picture
    // shows there.
    if (GetFocus() == handle()) {
        RECT mark = client;
        InflateRect(&mark, -1, -1);
        drawFocusMarkOver(dc, mark);
    }
    EndPaint(handle(), &paint);
}

LRESULT PictureBoxSurface::message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCALCSIZE: {
        // The border lies outside the client area, so the children and the
        // picture are cut off at its inner edge.
        RECT& client = wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : *reinterpret_cast<RECT*>(lParam);
        InflateRect(&client, -border(), -border());
        return 0;
    }
    case WM_NCPAINT:
        paintBorder();
        return 0;
    case WM_PAINT:
        paint();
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
