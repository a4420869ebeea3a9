// Sections: making and placing the window; the core's requests; painting;
// the window's messages.

#include "platform/win32/Win32Window.h"

#include "model/Scale.h"
#include "model/Units.h"
#include "model/WindowScale.h"
#include "platform/win32/Keys.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32WindowSystem.h"

#include <windowsx.h>

namespace korvello::win32 {

namespace {

DWORD styleFor(const FormDesc& form)
{
    if (form.borderStyle == BorderStyle::None)
        return WS_POPUP;
    // A fixed single border: a caption, no sizing frame.
    DWORD style = WS_OVERLAPPED | WS_CAPTION;
    if (form.controlBox)
        style |= WS_SYSMENU;
    if (form.controlBox && form.minButton)
        style |= WS_MINIMIZEBOX;
    if (form.controlBox && form.maxButton)
        style |= WS_MAXIMIZEBOX;
    return style;
}

HCURSOR shapeOf(Cursor cursor) { return LoadCursorW(nullptr, cursor == Cursor::Hand ? IDC_HAND : IDC_ARROW); }

Point pointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

} // namespace

// --- Making and placing the window -------------------------------------------

Win32Window::Win32Window(Win32WindowSystem& system, const FormDesc& form, bool taskbarEntry, WindowEvents& events)
    : system_(system), form_(form), events_(events), style_(styleFor(form)),
      extendedStyle_(taskbarEntry ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW), pictures_(form),
      cursor_(shapeOf(Cursor::Arrow)), accessible_(*this)
{
    // Made at the described place at 96 dpi, then sized again at the scale
    // of the monitor it lies on.
    const int left = pixelsFromTwips(form.clientLeft);
    const int top = pixelsFromTwips(form.clientTop);
    RECT outer{left, top, left + pixelsFromTwips(form.clientWidth), top + pixelsFromTwips(form.clientHeight)};
    AdjustWindowRectEx(&outer, style_, FALSE, extendedStyle_);
    create(extendedStyle_, style_, wide(form.caption).c_str(), outer, nullptr);
    dpi_ = drawnDpi(MonitorFromWindow(handle(), MONITOR_DEFAULTTOPRIMARY), int(GetDpiForWindow(handle())));
    setIcons();
    fitClientArea();
}

Win32Window::~Win32Window()
{
    destroying_ = true;
    if (handle())
        DestroyWindow(handle());
}

Win32Window* Win32Window::of(HWND window) { return dynamic_cast<Win32Window*>(Surface::of(window)); }

// Every window carries the program's icon, the borderless ones too: a
// desktop shows it wherever it lists or switches windows. Sized for the
// monitor the window is on, whose scale the desktop draws its title bar at.
void Win32Window::setIcons()
{
    const int dpi = int(GetDpiForWindow(handle()));
    SendMessageW(handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(programIcon(true, dpi)));
    SendMessageW(handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(programIcon(false, dpi)));
}

SIZE Win32Window::outerSize(int dpi, int frameDpi) const
{
    const Scale scale(dpi);
    RECT frame{0, 0, scale.fromTwips(form_.clientWidth), scale.fromTwips(form_.clientHeight)};
    AdjustWindowRectExForDpi(&frame, style_, FALSE, extendedStyle_, UINT(frameDpi));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The monitor's scale, or the largest below it at which the whole window
// fits the monitor's work area (the screen less its taskbar).
int Win32Window::drawnDpi(HMONITOR monitor, int monitorDpi) const
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info))
        return monitorDpi;
    const RECT& work = info.rcWork;
    return fittingDpi(monitorDpi, [&](int dpi) {
        const SIZE outer = outerSize(dpi, monitorDpi);
        return outer.cx <= work.right - work.left && outer.cy <= work.bottom - work.top;
    });
}

void Win32Window::fitClientArea()
{
    const SIZE outer = outerSize(dpi_, int(GetDpiForWindow(handle())));
    SetWindowPos(handle(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::show()
{
    ShowWindow(handle(), SW_SHOW);
    SetForegroundWindow(handle());
    SetFocus(handle());
}

void Win32Window::hide() { ShowWindow(handle(), SW_HIDE); }

// The core counts the client area at 96 dpi; on a denser monitor the
// client area's excess is counted with the frame's right and bottom, so that
// the outer size is what the screen shows.
Margins Win32Window::frame()
{
    const Scale scale(dpi_);
    RECT client{0, 0, scale.fromTwips(form_.clientWidth), scale.fromTwips(form_.clientHeight)};
    RECT outer = client;
    AdjustWindowRectExForDpi(&outer, style_, FALSE, extendedStyle_, GetDpiForWindow(handle()));
    return {int(client.left - outer.left), int(client.top - outer.top),
            int(outer.right - client.right) + client.right - pixelsFromTwips(form_.clientWidth),
            int(outer.bottom - client.bottom) + client.bottom - pixelsFromTwips(form_.clientHeight)};
}

Point Win32Window::clientOrigin()
{
    POINT origin{0, 0};
    ClientToScreen(handle(), &origin);
    return {int(origin.x), int(origin.y)};
}

void Win32Window::setOuterLeft(double twips)
{
    RECT outer;
    GetWindowRect(handle(), &outer);
    moveOuter({nearestPixel(twips), int(outer.top)});
}

void Win32Window::setOuterTop(double twips)
{
    RECT outer;
    GetWindowRect(handle(), &outer);
    moveOuter({int(outer.left), nearestPixel(twips)});
}

void Win32Window::moveOuter(Point topLeft)
{
    SetWindowPos(handle(), nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- The core's requests --------------------------------------------------------

TextMeasure& Win32Window::measure(int dpi)
{
    std::unique_ptr<GdiMeasure>& measure = measures_[dpi];
    if (!measure)
        measure = std::make_unique<GdiMeasure>(dpi);
    return *measure;
}

void Win32Window::invalidate(const Rect& area)
{
    const RECT rect{area.left, area.top, area.right(), area.bottom()};
    InvalidateRect(handle(), &rect, FALSE);
}

// The shape shows at once where the pointer is over the window; elsewhere
// WM_SETCURSOR sets it when the pointer comes.
void Win32Window::setCursor(Cursor cursor)
{
    cursor_ = shapeOf(cursor);
    POINT pointer;
    if (GetCapture() == handle() || (GetCursorPos(&pointer) && WindowFromPoint(pointer) == handle()))
        SetCursor(cursor_);
}

void Win32Window::setTimer(int timer, int milliseconds)
{
    if (milliseconds > 0)
        SetTimer(handle(), timerId(timer), UINT(milliseconds), nullptr);
    else
        KillTimer(handle(), timerId(timer));
}

void Win32Window::accessibleChanged(const std::vector<AccessibleChange>& changes) { accessible_.changed(changes); }

// --- Painting -------------------------------------------------------------------

// The list is drawn off screen and copied in one block, so that the screen
// never shows a control's ground without what lies on it.
void Win32Window::paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle(), &paint);
    const RECT& area = paint.rcPaint;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width > 0 && height > 0) {
        HDC buffer = CreateCompatibleDC(dc);
        HBITMAP pixels = CreateCompatibleBitmap(dc, width, height);
        const HGDIOBJ old = SelectObject(buffer, pixels);
        runPaintList(buffer, events_.paintList(), {int(area.left), int(area.top)}, {0, 0, width, height}, dpi_,
                     pictures_);
        BitBlt(dc, area.left, area.top, width, height, buffer, 0, 0, SRCCOPY);
        SelectObject(buffer, old);
        DeleteObject(pixels);
        DeleteDC(buffer);
    }
    EndPaint(handle(), &paint);
}

// --- The window's messages --------------------------------------------------------

LRESULT Win32Window::message(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The core's window goes first: what its destruction sends is not told.
    if (destroying_)
        return Surface::message(message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers every pixel
    case WM_PAINT:
        paint();
        return 0;

    // The mouse: every press goes to the core, which counts double-clicks
    // itself (the class asks for no WM_LBUTTONDBLCLK); the window holds the
    // pointer until the release, wherever it goes.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetCapture(handle());
        events_.pointerDown(pointOf(lParam), double(DWORD(GetMessageTime())), PointerKind::Mouse);
        return 0;
    case WM_MOUSEMOVE:
        if (!trackingLeave_) {
            TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, handle(), 0};
            trackingLeave_ = TrackMouseEvent(&leave) != FALSE;
        }
        events_.pointerMove(pointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        events_.pointerUp(pointOf(lParam));
        // After the release, so that the press has ended when the loss of
        // the capture is told.
        if (GetCapture() == handle())
            ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
        events_.pointerCancel();
        return 0;
    case WM_MOUSELEAVE:
        trackingLeave_ = false;
        events_.pointerLeft();
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCLIENT)
            break;
        SetCursor(cursor_);
        return TRUE;

    // The keys: bit 30 of lParam, the key was down before, is the
    // desktop's repeat of a held key.
    case WM_KEYDOWN:
        if (events_.keyDown(keyOf(wParam, lParam), GetKeyState(VK_SHIFT) < 0, (lParam & (1 << 30)) != 0))
            return 0;
        break;
    case WM_KEYUP:
        if (events_.keyUp(keyOf(wParam, lParam)))
            return 0;
        break;
    case WM_SETFOCUS:
        accessible_.keyboardArrived();
        return 0;
    case WM_KILLFOCUS:
        events_.keyboardLeft();
        return 0;

    case WM_TIMER:
        events_.timerDue(int(wParam) - 1);
        return 0;
    case WM_CLOSE:
        events_.closeRequested();
        return 0;
    case WM_DESTROY:
        if (!destroying_)
            events_.destroyedOutside();
        return 0;
    case WM_GETOBJECT:
        return accessible_.answer(wParam, lParam);

    case WM_DISPLAYCHANGE:
        system_.screensChanged();
        return 0;
    case WM_GETDPISCALEDSIZE: {
        // The size the window will have on the monitor it is moving to, so
        // that the desktop's suggested place for it fits it and a drag
        // across monitors does not jump.
        const int dpi = drawnDpi(MonitorFromWindow(handle(), MONITOR_DEFAULTTONEAREST), int(wParam));
        *reinterpret_cast<SIZE*>(lParam) = outerSize(dpi, int(wParam));
        return TRUE;
    }
    case WM_DPICHANGED: {
        // The desktop's suggested rectangle holds the window where the user
        // dragged it, sized as WM_GETDPISCALEDSIZE answered.
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        dpi_ = drawnDpi(MonitorFromRect(suggested, MONITOR_DEFAULTTONEAREST), HIWORD(wParam));
        pictures_.scaleChanged();
        SetWindowPos(handle(), nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        fitClientArea();
        setIcons();
        events_.lookChanged();
        system_.screensChanged();
        return 0;
    }
    // Sent to top-level windows alone: new time or date formats ("intl"),
    // a new clock, new system colours or a new theme.
    case WM_SETTINGCHANGE:
    case WM_TIMECHANGE:
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        events_.lookChanged();
        break;
    default:
        break;
    }
    return Surface::message(message, wParam, lParam);
}

} // namespace korvello::win32
