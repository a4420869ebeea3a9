#include "platform/win32/TabbedSurface.h"

#include "model/Shades.h"
#include "model/Units.h"
#include "platform/win32/Colours.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Keys.h"
#include "platform/win32/Painting.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Window.h"

#include <windowsx.h>

namespace korvello::win32 {

TabbedSurface::TabbedSurface(Win32Window& window, const ControlDesc& control, const TabbedContainer& tabs, HWND parent)
    : ControlSurface(window, control), tabs_(tabs)
{
    build(parent, 0);
}

// Pixels at 96 dpi; the window's scale turns each rectangle into device pixels.
TabStripGeometry TabbedSurface::geometry() const
{
    return tabStripGeometry(control_, tabs_);
}

POINT TabbedSurface::tabCentre(int tab) const
{
    const RECT device = window_.scale().rect(geometry().tab(tab));
    return {(device.left + device.right) / 2, (device.top + device.bottom) / 2};
}

std::optional<int> TabbedSurface::tabAt(POINT device) const
{
    const TabStripGeometry strip = geometry();
    for (int tab = 0; tab < tabs_.tabs; ++tab) {
        const RECT area = window_.scale().rect(strip.tab(tab));
        if (PtInRect(&area, device))
            return tab;
    }
    return std::nullopt;
}

void TabbedSurface::stripChanged()
{
    const RECT strip = window_.scale().rect(geometry().stripWithPageEdge());
    InvalidateRect(handle(), &strip, FALSE);
}

void TabbedSurface::choose(int tab)
{
    if (tab >= 0 && tab < tabs_.tabs)
        window_.events().tabChosen(control_, tab);
}

void TabbedSurface::paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle(), &paint);
    const Scale& scale = window_.scale();
    const TabStripGeometry strip = geometry();
    const TabStripDrawing drawing = drawTabStrip(strip, tabs_.tabs, window_.currentTab(control_), GetFocus() == handle());
    const TextColours colours = readable(tabs_.foreColor, tabs_.backColor, currentScheme(), kCaptionContrast);
    for (const ShadedRect& fill : drawing.fills)
        win32::fill(dc, scale.rect(fill.rect), colorRef(shadeOf(fill.shade, colours.ground, highlight())));

    // Each caption centred on its area; on the right-hand strip it is turned
    // to read from top to bottom, the tops of its letters to the right.
    const bool turned = strip.right();
    const HGDIOBJ oldFont = SelectObject(dc, fontFor(tabs_.font, scale.dpi(), turned));
    SetTextColor(dc, colorRef(colours.text));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_TOP | TA_LEFT);
    for (int tab = 0; tab < tabs_.tabs && tab < int(drawing.captionAreas.size()); ++tab) {
        const std::wstring caption = wide(tabs_.tabCaptions[tab]);
        const RECT area = scale.rect(drawing.captionAreas[tab]);
        SIZE size;
        GetTextExtentPoint32W(dc, caption.c_str(), int(caption.size()), &size);
        const Rect device{area.left, area.top, area.right - area.left, area.bottom - area.top};
        const Point origin = captionOrigin(device, size.cx, size.cy, turned);
        TextOutW(dc, origin.x, origin.y, caption.c_str(), int(caption.size()));
    }
    SelectObject(dc, oldFont);
    if (drawing.focusMark.width > 0 && drawing.focusMark.height > 0)
        drawFocusMark(dc, scale.rect(drawing.focusMark), colorRef(colours.text));
    window_.paintWindowless(dc, control_.name, tabs_.backColor);
    EndPaint(handle(), &paint);
}

LRESULT TabbedSurface::message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        stripChanged();
        return 0;
    case WM_LBUTTONDOWN:
        // A tab is chosen as the button goes down, as the desktop's tabs are.
        if (const auto tab = tabAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) {
            SetFocus(handle());
            choose(*tab);
        }
        return 0;
    case WM_KEYDOWN:
        if (!tabStripTakesKey(tabs_, keyOf(wParam)))
            return ControlSurface::message(message, wParam, lParam);
        if (const auto tab = tabAfterKey(tabs_, keyOf(wParam), window_.currentTab(control_)))
            choose(*tab);
        return 0;
    default:
        return ControlSurface::message(message, wParam, lParam);
    }
}

} // namespace korvello::win32

