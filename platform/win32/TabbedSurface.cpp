/*
 * Finds the tab under a press or after a key and reports it as chosen. The current tab is not kept
 * here but asked of the window, and choosing changes nothing in this object: stripChanged() has to
 * be called for the strip to be repainted. Hit testing and repainting both take their areas from
 * geometry() through device().
 */
#include "platform/win32/TabbedSurface.h"

#include "model/HitTest.h"
#include "platform/win32/Keys.h"
#include "platform/win32/Win32Window.h"

#include <windowsx.h>

namespace korvello::win32 {

TabbedSurface::TabbedSurface(Win32Window& window, const ControlDesc& control, const TabbedContainer& tabs, HWND parent)
    : ControlSurface(window, control), tabs_(tabs)
{
    // Called from this constructor's body, so a virtual call to message() or ground() during it
    // lands in this class, with tabs_ already set.
    build(parent, 0);
}

// Pixels at 96 dpi, in the control.
TabStripGeometry TabbedSurface::geometry() const
{
    return tabStripGeometry(control_, tabs_);
}

RECT TabbedSurface::device(const Rect& inControl) const
{
    const Rect place = rectInForm(window_.form(), control_);
    // Scaled from the form's origin and only then moved into the window, so that rounding agrees
    // with the form's. At 150 %, a tab at 3 in a control at 3 lies at 6, so at 9 device pixels; if
    // the window's edge rounds from 4.5 to 5, the tab starts at 4, though 3 scaled alone would
    // round to 5.
    RECT inWindow = window_.scale().rect(
        {place.left + inControl.left, place.top + inControl.top, inControl.width, inControl.height});
    const RECT window = window_.deviceRect(control_);
    OffsetRect(&inWindow, -window.left, -window.top);
    return inWindow;
}

POINT TabbedSurface::tabCentre(int tab) const
{
    const RECT area = device(geometry().tab(tab));
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

std::optional<int> TabbedSurface::tabAt(POINT point) const
{
    const TabStripGeometry strip = geometry();
    for (int tab = 0; tab < tabs_.tabs; ++tab) {
        const RECT area = device(strip.tab(tab));
        // PtInRect leaves out the right and bottom edges: of tabs spanning 0 to 40 and 40 to 80, x
        // = 40 hits the second.
        if (PtInRect(&area, point))
            return tab;
    }
    return std::nullopt;
}

void TabbedSurface::stripChanged()
{
    const RECT strip = device(geometry().stripWithPageEdge());
    InvalidateRect(handle(), &strip, FALSE);
}

void TabbedSurface::choose(int tab)
{
    if (tab >= 0 && tab < tabs_.tabs)
        window_.events().tabChosen(control_, tab);
}

LRESULT TabbedSurface::message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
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
        // A key the strip takes is used up even when it leads to no tab.
        if (const auto tab = tabAfterKey(tabs_, keyOf(wParam), window_.currentTab(control_.name)))
            choose(*tab);
        return 0;
    default:
        return ControlSurface::message(message, wParam, lParam);
    }
}

} // namespace korvello::win32

