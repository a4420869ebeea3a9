#pragma once
// One form as a native top-level window with its controls: picture boxes,
// tabbed containers and the status bar as windows of this program's own
// drawing, command buttons as the desktop's BUTTON, timers on the form's
// window. Every window of its own drawing paints the form's paint list
// (model/Paint.h) where it lies: each is opaque and the list is bottom first,
// so together they show what the list draws, labels and images included.
// The desktop's buttons cover the list's own buttons beneath them.

#include "flow/Binding.h"
#include "model/LineCache.h"
#include "model/Rules.h"
#include "model/StatusPanels.h"
#include "platform/win32/Pictures.h"
#include "platform/win32/Scale.h"
#include "platform/win32/Surface.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvello::win32 {

class Win32WindowSystem;

class Win32Window final : public NativeWindow, public ControlStates, private Surface {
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
    void setControlShown(const ControlDesc& control, bool shown) override;
    void setCurrentTab(const ControlDesc& control, int tab) override;
    void setTimerInterval(const ControlDesc& control, int milliseconds) override;
    void focus(const ControlDesc& control) override;

    // What the controls' windows use.
    const FormDesc& form() const { return form_; }
    WindowEvents& events() { return events_; }
    Win32WindowSystem& system() const { return system_; }
    const Scale& scale() const { return scale_; }
    // The control whose window is `window` or holds it; null for the form.
    const ControlDesc* controlOf(HWND window) const;
    // As this window was last told.
    bool visible(std::string_view control) const override;
    int currentTab(std::string_view tabbedContainer) const override;
    // Device pixels of the form's client area, as the paint list draws
    // them: the control's rectangle, and its client area inside its border.
    RECT deviceRect(const ControlDesc& control) const;
    RECT deviceClient(const ControlDesc& control) const;
    // Device pixels of the client area of the container's window: where the
    // control's window goes.
    RECT placeInContainer(const ControlDesc& control) const;
    // Paints what `window` (the form's or a control's) needs in its client
    // area, between BeginPaint and EndPaint.
    void paintClient(HWND window);
    // Paints `window` outside its client area: a picture box's border.
    void paintBorder(HWND window);
    // A key pressed on one of the window's controls before that control
    // sees it: Tab goes to the core's keyboard order, Return presses a
    // focused button. True when it was taken.
    bool keyDown(HWND target, WPARAM key);
    // A button's BN_CLICKED, as its container receives it.
    void buttonClicked(HWND button);
    // A completed mouse click on the control: the second of a double-click
    // goes to the core as such.
    void mouseClicked(const ControlDesc& control);

    // What a test reads or acts on.
    using Surface::handle;
    // Null for a windowless control.
    HWND controlHandle(std::string_view control) const;
    // The control is drawn, as this window was last told.
    bool controlShown(std::string_view control) const;
    // A button's or label's caption as drawn.
    std::string caption(std::string_view control) const;
    // Pixels at 96 dpi the time and date panels take for the widest texts
    // the user's formats write.
    LivePanelNeeds panelNeeds() const;
    // A status bar panel's text, panels numbered from 0.
    std::string panelText(std::string_view bar, int panel) const;
    // The identifier of the timer's WM_TIMER on handle().
    UINT_PTR timerId(std::string_view timer) const;
    // Device pixels in the tabbed container's window: the middle of a tab.
    POINT tabCentre(std::string_view tabs, int tab) const;

private:
    struct LiveControl {
        const ControlDesc* description;
        HWND window = nullptr; // null for a windowless control
        std::unique_ptr<Surface> surface; // for the controls of this program's own drawing
        bool shown = false;
        int currentTab = 0;
    };

    LRESULT message(UINT message, WPARAM wParam, LPARAM lParam) override;
    void build(std::string_view container, HWND parent);
    void layout();
    void setIcons();
    SIZE outerSize(int dpi, int frameDpi) const;
    int drawnDpi(HMONITOR monitor, int monitorDpi) const;
    const LiveControl* find(std::string_view name) const;
    LiveControl* find(std::string_view name);
    void applyFocus();
    void rememberFocus();
    // The control with the keyboard, for the focus marks; null for none.
    const ControlDesc* focusedControl() const;
    // Runs the form's paint list on `dc`, whose pixel (0,0) lies at `origin`
    // of the form's client area, where it meets `bounds` (pixels of `dc`).
    void paintOn(HDC dc, POINT origin, const RECT& bounds);

    Win32WindowSystem& system_;
    DWORD extendedStyle_;
    const FormDesc& form_;
    WindowEvents& events_;
    Scale scale_;
    // Decoded before the controls that show them are made, let go after.
    WindowPictures pictures_;
    // The labels' lines as GDI's fonts measure them, which stay the same at
    // each dpi for the whole run.
    LineCache lines_;
    std::vector<LiveControl> controls_;
    // The control that has the keyboard while the window is active, and gets
    // it back when the window is activated again.
    const ControlDesc* focused_ = nullptr;
    // Set while this binding destroys the window: any other destruction is
    // another program's.
    bool destroying_ = false;
};

} // namespace korvello::win32
