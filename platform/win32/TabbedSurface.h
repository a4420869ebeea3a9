#pragma once
// A tabbed container: the page frame and the strip of tabs along its top or
// right edge, as the core lays them out, its members' windows over it.
// A press on a tab chooses it; with the focus, the arrow keys along the strip
// choose the neighbouring tab.

#include "model/TabStrip.h"
#include "platform/win32/ControlSurface.h"

#include <optional>

namespace korvello::win32 {

class TabbedSurface final : public ControlSurface {
public:
    TabbedSurface(Win32Window& window, const ControlDesc& control, const TabbedContainer& tabs, HWND parent);

    // Device pixels in this window: the middle of a tab.
    POINT tabCentre(int tab) const;
    // Repaints the strip after a change of the current tab or the focus.
    void stripChanged();

protected:
    LRESULT message(UINT message, WPARAM wParam, LPARAM lParam) override;
    Colour ground() const override { return tabs_.backColor; }

private:
    TabStripGeometry geometry() const;
    // Pixels at 96 dpi in the control to device pixels in its window, where
    // the paint list draws them.
    RECT device(const Rect& inControl) const;
    std::optional<int> tabAt(POINT point) const;
    void choose(int tab);

    const TabbedContainer& tabs_;
};

} // namespace korvello::win32
