#pragma once
// A control's window of this program's own drawing, placed in its container
// where the paint list draws the control at the window's scale; it passes
// its buttons' clicks to the form and paints round them in its own ground.

#include "model/Description.h"
#include "platform/win32/Surface.h"

namespace korvello::win32 {

class Win32Window;

class ControlSurface : public Surface {
public:
    ControlSurface(Win32Window& window, const ControlDesc& control) : window_(window), control_(control) {}
    ~ControlSurface() override;

    // Puts the window where the control lies at the window's scale.
    void place();

protected:
    void build(HWND parent, DWORD style);
    LRESULT message(UINT message, WPARAM wParam, LPARAM lParam) override;
    // What the control's labels and buttons stand on.
    virtual Colour ground() const = 0;

    Win32Window& window_;
    const ControlDesc& control_;

private:
    HBRUSH groundBrush_ = nullptr;
    COLORREF groundBrushColour_ = 0;
};

} // namespace korvello::win32
