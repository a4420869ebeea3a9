#pragma once
// One form as one top-level window of the desktop, and nothing inside it: it
// draws the core's paint list (model/Paint.h) with GDI wherever the desktop
// asks for paint, hands the core the desktop's raw mouse and keys, runs the
// core's timers, shows the pointer's shape the core asks for, and answers a
// screen reader from the core's tree (Accessibility.h). Every rule the input
// meets and everything the window shows is the core's (flow/WindowModel.h).

#include "flow/Binding.h"
#include "platform/win32/Accessibility.h"
#include "platform/win32/GdiSurface.h"
#include "platform/win32/Pictures.h"
#include "platform/win32/Surface.h"

#include <map>
#include <memory>

namespace korvello::win32 {

class Win32WindowSystem;

class Win32Window final : public NativeWindow, public Surface {
public:
    // `taskbarEntry` overrides the description's: the core gives a window
    // one while another window of the program is hidden behind it.
    Win32Window(Win32WindowSystem& system, const FormDesc& form, bool taskbarEntry, WindowEvents& events);
    ~Win32Window() override;

    void show() override;
    void hide() override;
    Margins frame() override;
    Point clientOrigin() override;
    void setOuterLeft(double twips) override;
    void setOuterTop(double twips) override;
    void moveOuter(Point topLeft) override;
    int dpi() override { return dpi_; }
    TextMeasure& measure(int dpi) override;
    void invalidate(const Rect& area) override;
    void setCursor(Cursor cursor) override;
    void setTimer(int timer, int milliseconds) override;
    void accessibleChanged(const std::vector<AccessibleChange>& changes) override;

    const FormDesc& form() const { return form_; }
    WindowEvents& events() { return events_; }
    Win32WindowSystem& system() { return system_; }
    AccessibleBridge& accessible() { return accessible_; }
    // The live window whose handle this is; null for any other.
    static Win32Window* of(HWND window);
    // The identifier of the core's timer `timer` in WM_TIMER.
    static UINT_PTR timerId(int timer) { return UINT_PTR(timer) + 1; }

private:
    LRESULT message(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint();
    // Device pixels, the outer frame round the client area drawn at `dpi`;
    // the desktop draws the frame itself at its monitor's `frameDpi`.
    SIZE outerSize(int dpi, int frameDpi) const;
    int drawnDpi(HMONITOR monitor, int monitorDpi) const;
    void fitClientArea();
    void setIcons();

    Win32WindowSystem& system_;
    const FormDesc& form_;
    WindowEvents& events_;
    const DWORD style_;
    const DWORD extendedStyle_;
    int dpi_ = 96;
    // Decoded when the window is made, let go with it.
    WindowPictures pictures_;
    std::map<int, std::unique_ptr<GdiMeasure>> measures_; // by dpi
    HCURSOR cursor_;
    // TrackMouseEvent will tell when the pointer leaves the window.
    bool trackingLeave_ = false;
    AccessibleBridge accessible_;
    // Set while this binding destroys the window: any other destruction is
    // another program's.
    bool destroying_ = false;
};

} // namespace korvello::win32
