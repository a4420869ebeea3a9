#pragma once
// The status bar: docked along the bottom of its window, its panels sunken,
// the time and the date in the user's locale kept current by a timer that
// wakes at each minute boundary, when either can next change, and at once
// when the clock is set or the user's formats change (the form passes those
// messages on: Windows sends them to top-level windows alone).

#include "model/StatusPanels.h"
#include "platform/win32/ControlSurface.h"

#include <string>
#include <vector>

namespace korvello::win32 {

class StatusBarSurface final : public ControlSurface {
public:
    StatusBarSurface(Win32Window& window, const ControlDesc& control, const StatusBar& bar, HWND parent);

    // A panel's text as shown, panels numbered from 0.
    std::string panelText(int panel) const;
    // What the time and date panels need for the widest texts the formats
    // write.
    LivePanelNeeds needs() const { return needs_; }

protected:
    LRESULT message(UINT message, WPARAM wParam, LPARAM lParam) override;
    Colour ground() const override { return kButtonFace; }

private:
    void refresh();

    const StatusBar& bar_;
    LivePanelNeeds needs_;
    std::vector<std::string> texts_;
};

} // namespace korvello::win32
