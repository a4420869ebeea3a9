/*
 * Creates, places and serves the child window of one control. build() creates it and place() sets
 * its bounds, again whenever the scale or layout changes; painting, clicks and accessibility
 * requests are handed on to the owning window. What it keeps itself is the brush for the ground
 * behind its buttons.
 */
#include "platform/win32/ControlSurface.h"

#include "platform/win32/Accessibility.h"
#include "platform/win32/Colours.h"
#include "platform/win32/Win32Window.h"

namespace korvello::win32 {

ControlSurface::~ControlSurface()
{
    if (groundBrush_)
        DeleteObject(groundBrush_);
}

void ControlSurface::place()
{
    const RECT device = window_.placeInContainer(control_);
    SetWindowPos(handle(), nullptr, device.left, device.top, device.right - device.left, device.bottom - device.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void ControlSurface::build(HWND parent, DWORD style)
{
    // Created with no size; place() then gives the real bounds.
    create(0, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | style, L"", {0, 0, 0, 0}, parent);
    place();
}

LRESULT ControlSurface::message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers every pixel
    case WM_PAINT:
        window_.paintClient(handle());
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            window_.buttonClicked(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_CTLCOLORBTN: {
        // The corners round a button show this control's ground.
        const COLORREF colour = painted(ground());
        // Windows does not free a brush returned from this message, so one is kept and replaced
        // only when the colour changes; the destructor deletes the last one.
        if (!groundBrush_ || colour != groundBrushColour_) {
            if (groundBrush_)
                DeleteObject(groundBrush_);
            groundBrush_ = CreateSolidBrush(colour);
            groundBrushColour_ = colour;
        }
        return reinterpret_cast<LRESULT>(groundBrush_);
    }
    case WM_GETOBJECT:
        return answerGetObject(window_, control_, handle(), wParam, lParam);
    default:
        return Surface::message(message, wParam, lParam);
    }
}

} // namespace korvello::win32
