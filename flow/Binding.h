#pragma once
// What the core asks of a platform binding, and what a binding tells the
// core. A binding supplies top-level windows, each with a surface it draws
// the core's paint list on and measures text for, its raw input, timers by
// number, the monitors, the clock and the desktop's colours, and a bridge
// from the core's accessible tree to its screen readers; the core decides
// what every event means and everything a window shows (flow/WindowModel.h).
// Nothing here is a control: a binding never knows what a click lands on.
//
// The seam, for whoever adds a binding:
// - WindowSystem: create a top-level window; the monitors, each its whole
//   screen and its work area; run a task between events; the clock; the
//   desktop's colours; the double-click limits; report screen changes.
// - NativeWindow: frame, place, show, hide (its title, icon and taskbar
//   entry are given at creation); the scale it is drawn at and a measure of
//   text at a scale; invalidate a part of it; the pointer's shape; timers
//   by number; the accessible tree's changes, for the screen readers.
// - WindowEvents, the core's side of each window: raw pointer, key, timer,
//   close, destroyed, frame and look (scale, faces, colours) events in;
//   the paint list, the accessible tree and a screen reader's actions out.

#include "model/AccessibleTree.h"
#include "model/Borders.h"
#include "model/ControlInput.h"
#include "model/Description.h"
#include "model/DoubleClick.h"
#include "model/Geometry.h"
#include "model/Paint.h"
#include "model/Scheme.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvello {

// Where a pointer event comes from: a mouse's clicks lie closer together
// than a finger's or a pen's taps.
enum class PointerKind { Mouse, Touch };

// A live top-level window of one form, as the platform shows it. The core
// owns it.
class NativeWindow {
public:
    virtual ~NativeWindow() = default;

    // Maps the window and gives it the keyboard; unmaps it, keeping its
    // place.
    virtual void show() = 0;
    virtual void hide() = 0;

    // Pixels, the frame the desktop adds round the client area; asked for
    // before the first show. A window drawn at a scale other than the
    // layout's counts the scaled client area's excess in its right and
    // bottom margins: the core adds them to the layout's client size.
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

    // Dots per inch of the device pixels the window is drawn at
    // (model/WindowScale.h decides it from the monitor's).
    virtual int dpi() = 0;
    // Text in the window's faces at `dpi`, for the paint list and the status
    // bar's widest texts (at 96).
    virtual TextMeasure& measure(int dpi) = 0;
    // Device pixels of the client area the paint list now draws otherwise:
    // the binding repaints them from WindowEvents::paintList().
    virtual void invalidate(const Rect& area) = 0;
    virtual void setCursor(Cursor cursor) = 0;
    // Milliseconds; 0 stops the timer. WindowEvents::timerDue(timer) tells
    // of each tick.
    virtual void setTimer(int timer, int milliseconds) = 0;
    // What a screen reader must be told (model/AccessibleTree.h,
    // accessibleChanges): the tree as it is now comes from
    // WindowEvents::accessibleTree().
    virtual void accessibleChanged(const std::vector<AccessibleChange>& changes) = 0;
};

// The core's side of a live window: the binding feeds its raw events here,
// one user event at a time, and asks what to draw and what a screen reader
// reads.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;

    // Device pixels in the client area; `time` in milliseconds from any
    // origin that does not change. A move comes whether or not a button is
    // held; a release comes to the window the press came to, wherever it
    // is; a cancel when the platform took the pointer away (a touch became
    // a scroll, another window grabbed it).
    virtual void pointerDown(Point at, double time, PointerKind kind) = 0;
    virtual void pointerMove(Point at) = 0;
    virtual void pointerUp(Point at) = 0;
    virtual void pointerCancel() = 0;
    // The pointer left the window.
    virtual void pointerLeft() = 0;
    // Whether the window took the key, which the binding then keeps from the
    // platform. `autoRepeat`: the key is held and this is the desktop's
    // repeat.
    virtual bool keyDown(Key key, bool shift, bool autoRepeat) = 0;
    virtual bool keyUp(Key key) = 0;
    // The window lost the keyboard: a key held down goes up unheard.
    virtual void keyboardLeft() = 0;
    virtual void timerDue(int timer) = 0;
    // The desktop's close (a close box, Alt+F4, another program's request).
    virtual void closeRequested() = 0;
    // Another program destroyed the native window.
    virtual void destroyedOutside() = 0;
    // Pixels, the frame the desktop put round the client area once it
    // managed the window, where frame() could not tell it before the first
    // show (kwin, fluxbox); frame() answers it from now on. The window still
    // stands as the binding could place it without it: the core places it
    // again, through moveOuter().
    virtual void frameChanged(Margins frame) = 0;
    // dpi() answers another scale, the faces measure otherwise (a web font
    // arrived), or the desktop's colours changed: the window is drawn anew.
    virtual void lookChanged() = 0;

    // The window's client area as it is now, device pixels at dpi().
    virtual const std::vector<PaintOp>& paintList() = 0;
    // What a screen reader reads of the window now.
    virtual const AccessibleNode& accessibleTree() = 0;
    // A screen reader pressed the node with this key (its default action).
    virtual void accessibleAction(std::string_view key) = 0;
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

// The local time, as a status bar shows it.
struct LocalTime {
    int year = 0;
    int month = 0; // 1-12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// The user's clock and formats.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() = 0;
    // The user's short time and date formats, as the desktop writes them.
    virtual std::string shortTime(int hour, int minute) = 0;
    virtual std::string shortDate(int year, int month, int day) = 0;
};

// The desktop's colours, looked up as a window is drawn.
struct DesktopColours {
    Scheme scheme = kClassicScheme;
    Rgb highlight{0, 0, 128}; // the tab strip's accent
    EdgeColours edges = kClassicEdges;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Builds the window hidden, at the description's place, with its title
    // and icon. `taskbarEntry`: the window has an entry in the taskbar and
    // the window switcher (Alt+Tab), whatever its description says.
    virtual std::unique_ptr<NativeWindow> create(const FormDesc& form, bool taskbarEntry, WindowEvents& events) = 0;
    // Pixels, every monitor of the desktop.
    virtual std::vector<Monitor> monitors() const = 0;
    // Runs `task` once the event in hand has been handled to its end.
    virtual void betweenEvents(std::function<void()> task) = 0;
    // Where the desktop's changes go from now on; null for nowhere. The
    // core names itself here for as long as it exists.
    virtual void reportDesktopTo(DesktopEvents* events) = 0;
    virtual Clock& clock() = 0;
    virtual DesktopColours colours() const = 0;
    // Pixels at 96 dpi and milliseconds: how close and how soon a second
    // press makes a double-click, by the platform's settings.
    virtual DoubleClickLimits doubleClickLimits(PointerKind kind) const = 0;
};

} // namespace korvello
