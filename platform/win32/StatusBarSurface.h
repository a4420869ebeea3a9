#pragma once
// The status bar: docked along the bottom of its window, its panels sunken,
// the time and the date in the user's locale kept current by a timer that
// wakes at each minute boundary, when either can next change, and at once
// when the clock is set or the user's formats change (the form passes those
// messages on: Windows sends them to top-level windows alone).

#include "platform/win32/ControlSurface.h"

#include <string>
#include <vector>

namespace korvello::win32 {

class StatusBarSurface final : public ControlSurface {
public:
    StatusBarSurface(Win32Window& window, const ControlDesc& control, const StatusBar& bar, HWND parent);

    Rect logicalPlace() const override;
    std::wstring panelText(int panel) const;

protected:
    LRESULT message(UINT message, WPARAM wParam, LPARAM lParam) override;
    Colour ground() const override { return kButtonFace; }

private:
    // The panels' places for the widest time and date the formats write.
    void layOut();
    void refresh();
    void paint();

    const StatusBar& bar_;
    std::vector<Rect> panels_; // pixels at 96 dpi, in the bar
    std::vector<std::wstring> texts_;
};

} // namespace korvello::win32
