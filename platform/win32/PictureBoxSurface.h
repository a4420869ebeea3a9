#pragma once
// A picture box: a border outside its client area, where its back colour,
// its picture at the top-left (cut off) and its children lie.
// With a Click handler, a press and release on it clicks it; so do Space and
// Return while it has the focus.

#include "model/ControlInput.h"
#include "platform/win32/ControlSurface.h"

namespace korvello::win32 {

class PictureBoxSurface final : public ControlSurface {
public:
    PictureBoxSurface(Win32Window& window, const ControlDesc& control, const PictureBox& box, HWND parent);

protected:
    LRESULT message(UINT message, WPARAM wParam, LPARAM lParam) override;
    Colour ground() const override { return box_.backColor; }

private:
    const PictureBox& box_;
    PointerPress press_;
};

} // namespace korvello::win32
