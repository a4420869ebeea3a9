#pragma once
// The Qt binding's window system: it builds live windows for the core,
// tells it the monitors (each screen whole and its work area), the clock,
// the desktop's colours and double-click limits, runs its tasks between
// events, and passes on what the X server says of the windows, and the
// screens changing.
//
// The binding (Qt 6 Widgets, X11 and Wayland) implements:
//  [x] top-level windows: create, frame (X11's _NET_FRAME_EXTENTS, told
//      late too), place, show, hide, taskbar entry, icon, title; maximize
//      refused; windows destroyed by another client (platform/qt/x11/).
//  [x] a surface that runs the paint list on a QPainter and measures text
//      (QtSurface, QtMeasure); repaints only what is invalidated or exposed.
//  [x] the pointer's shape (the pointing hand); timers by number.
//  [x] monitors, each screen whole and its work area, named (QScreen).
//  [x] the clock: local time, the locale's short time without seconds or
//      day-period letters Qt cannot write, its short date (QtClock).
//  [x] the desktop's colours from the palette; double-click limits from
//      Qt's style hints.
//  [x] events into the core: pointer press (a touch screen's as touch),
//      move, release, leave; key down and up with the desktop's repeats;
//      the keyboard leaving; close; destroyed; frame changed or late;
//      scale changed; screens changed.
//  [x] accessibility: the core's tree as QAccessibleInterface objects for
//      AT-SPI with its changes announced (focus, name, shown, hidden).
//  [x] a driver for the behaviour tables (tests/behaviour/QtDriver.cpp).
// It lacks:
//  [ ] on Wayland, what the compositor keeps to itself: a window's place
//      (it goes where the compositor puts it, not where the core asks),
//      its frame, and staying off the taskbar.

#include "flow/Binding.h"
#include "platform/qt/QtClock.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QScreen;

namespace korvello::platform {

class LiveWindow;

class QtWindowSystem final : public QObject, public QAbstractNativeEventFilter, public WindowSystem {
public:
    QtWindowSystem();
    ~QtWindowSystem() override;
    QtWindowSystem(const QtWindowSystem&) = delete;
    QtWindowSystem& operator=(const QtWindowSystem&) = delete;

    std::unique_ptr<NativeWindow> create(const FormDesc& form, bool taskbarEntry, WindowEvents& events) override;
    std::vector<Monitor> monitors() const override;
    void betweenEvents(std::function<void()> task) override;
    void reportDesktopTo(DesktopEvents* events) override { desktop_ = events; }
    Clock& clock() override { return clock_; }
    // The application's palette, read as each window is drawn, so that a
    // change of scheme shows at once.
    DesktopColours colours() const override;
    // Qt's style hints: the interval, and the distance in logical pixels,
    // which are the layout's.
    DoubleClickLimits doubleClickLimits(PointerKind kind) const override;

    // X events Qt does not act on: a frame set after mapping, a window
    // destroyed by another client.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void watchScreen(QScreen* screen);
    void screensChanged();

    std::vector<QPointer<LiveWindow>> windows_;
    DesktopEvents* desktop_ = nullptr;
    QtClock clock_;
};

} // namespace korvello::platform
