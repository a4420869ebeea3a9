#pragma once
// What the core asks of a platform binding, and what a binding tells the
// core. A binding creates native windows and controls, paints them and
// forwards the user's events; every rule about what those events mean lives
// in the core (flow/Windows.h), once for every platform.

#include "model/Description.h"
#include "model/Geometry.h"

#include <functional>
#include <memory>
#include <vector>

namespace korvello {

// A live top-level window of one form, with all its controls built from the
// description, as the platform shows it. The core owns it.
class NativeWindow {
public:
    virtual ~NativeWindow() = default;

    // Maps the window and gives it the keyboard; unmaps it, keeping every
    // state and its place.
    virtual void show() = 0;
    virtual void hide() = 0;

    // Pixels, the frame the desktop adds round the client area; asked for
    // before the first show.
    virtual Margins frame() = 0;
    // Pixels, the client area's place on the screen: where it stands, or
    // for a hidden window where it will be shown again.
    virtual Point clientOrigin() = 0;
    // Twips, the outer frame's left or top in screen coordinates; the
    // binding rounds to the nearest pixel (nearestPixel).
    virtual void setOuterLeft(double twips) = 0;
    virtual void setOuterTop(double twips) = 0;
    // Pixels, the outer frame's top-left: a hidden window stands there when
    // it is shown again.
    virtual void moveOuter(Point topLeft) = 0;

    // The control is drawn (its own Visible, and for a tab member its tab
    // being current); a container's children follow it.
    virtual void setControlShown(const ControlDesc& control, bool shown) = 0;
    // The tabbed container paints `tab` as its current one.
    virtual void setCurrentTab(const ControlDesc& control, int tab) = 0;
    // Milliseconds; 0 stops the timer.
    virtual void setTimerInterval(const ControlDesc& control, int milliseconds) = 0;
    virtual void focus(const ControlDesc& control) = 0;
};

// What a live window reports to the core; the binding calls these from its
// event handling, one user event at a time.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    // A completed click (press and release on the control), or Space or
    // Enter on the focused control.
    virtual void clicked(const ControlDesc& control) = 0;
    // A completed click whose press was the second of a double-click, by the
    // platform's own time and distance, on whatever control lies under it
    // now; the first press came as clicked(), maybe to another control. The
    // core decides whether it counts.
    virtual void doubleClicked(const ControlDesc& control) = 0;
    // The user chose a tab on a tabbed container's strip.
    virtual void tabChosen(const ControlDesc& control, int tab) = 0;
    virtual void ticked(const ControlDesc& timer) = 0;
    // The desktop's close (a close box, Alt+F4, another program's request).
    virtual void closeRequested() = 0;
    // Another program destroyed the native window.
    virtual void destroyedOutside() = 0;
    // Tab (forward) or Shift+Tab from the control that has the focus (null
    // for none): the core moves the focus.
    virtual void focusStep(const ControlDesc* current, bool forward) = 0;
    // Pixels, the frame the desktop put round the client area once it
    // managed the window, where frame() could not tell it before the first
    // show (kwin, fluxbox); frame() answers it from now on. The window still
    // stands as the binding could place it without it (on X11 its frame's
    // corner at the place asked for): the core places it again, through
    // moveOuter().
    virtual void frameChanged(Margins frame) = 0;
};

// What the desktop as a whole reports to the core, from the binding's event
// handling.
class DesktopEvents {
public:
    virtual ~DesktopEvents() = default;
    // Monitors were added, removed, resized or rearranged, another became
    // the primary one, or the desktop's scale changed: monitors() answers
    // the new ones.
    virtual void screensChanged() = 0;
    // The screen is a browser's viewport, which was resized, turned (a
    // phone) or zoomed: the windows were refitted to it (frame() answers
    // their new size) and are placed again by the centring rule of their
    // Load.
    virtual void viewportChanged() = 0;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Builds the window and its controls, hidden, at the description's place.
    // `taskbarEntry`: the window has an entry in the taskbar and the window
    // switcher (Alt+Tab), whatever its description says.
    virtual std::unique_ptr<NativeWindow> create(const FormDesc& form, bool taskbarEntry, WindowEvents& events) = 0;
    // Pixels, every monitor of the desktop.
    virtual std::vector<Monitor> monitors() const = 0;
    // Runs `task` once the event in hand has been handled to its end.
    virtual void betweenEvents(std::function<void()> task) = 0;
    // Where the desktop's changes go from now on; null for nowhere. The
    // core names itself here for as long as it exists.
    virtual void reportDesktopTo(DesktopEvents* events) = 0;
};

} // namespace korvello
