#pragma once
// How a behaviour table acts on the running program and looks at it, the same
// for every platform binding. Things are named by path: a window "Form1", a
// control "Form1/Picture9", a tab as drawn "Form1/SSTab2/tab 3", a status
// bar panel "Form1/StatusBar1/panel 3" (numbered from 1, as the user reads
// them; tabs from 0, as the handlers set them), the part of a control that
// lies over another "Form1/Command11/over Command1". A driver never passes
// over what it cannot do: a target it cannot find or a key it does not know
// throws DriverFault naming it, and the row fails.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvello::behaviour {

struct DriverFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Driver {
public:
    virtual ~Driver() = default;

    // The program's start: the start-up window is shown.
    virtual void start() = 0;
    // The timer's event, as the event loop delivers it when it is due.
    virtual void tick(std::string_view timer) = 0;
    // A mouse click where the control or tab is drawn on screen.
    virtual void click(std::string_view path) = 0;
    // A double-click there: a click, what it does, then the second press and
    // release at the same point, within the desktop's double-click time, on
    // whatever lies there by then, as the desktop delivers a double-click's
    // second press.
    virtual void doubleClick(std::string_view path) = 0;
    // A triple click there: the double-click, what it does, then a third
    // press and release at the same point within the double-click time,
    // which the desktop counts as a fresh click, not as the second press of
    // another double-click.
    virtual void tripleClick(std::string_view path) = 0;
    // The pointer moved to where the control or tab is drawn, no button
    // held.
    virtual void hover(std::string_view path) = 0;
    // A press where `from` is drawn, the pointer dragged to where `to` is,
    // and released there.
    virtual void drag(std::string_view from, std::string_view to) = 0;
    // A key on the window as the keyboard gives it ("Space", "Return",
    // "Enter" on the keypad, "Tab", "Shift+Tab", "Left", "Right", "Up",
    // "Down", "Escape"): down, `repeats` times repeated as a held key does,
    // then up.
    virtual void key(std::string_view form, std::string_view key, int repeats) = 0;
    // The desktop's close of the window (its close box, Alt+F4).
    virtual void closeByDesktop(std::string_view form) = 0;
    // Another program destroys the window.
    virtual void destroyOutside(std::string_view form) = 0;
    // Lets the event loop run what waits between events.
    virtual void betweenEvents() = 0;

    virtual bool exists(std::string_view form) = 0;
    // A window is shown; a control is drawn (it and all its containers).
    virtual bool visible(std::string_view path) = 0;
    // A caption, a label's text or a panel's text as shown.
    virtual std::string text(std::string_view path) = 0;
    // The control that has the keyboard focus, as "Form1/Command11"; empty
    // for none.
    virtual std::string focus() = 0;
    // The pointer's shape as the window shows it: "Arrow" or "Hand".
    virtual std::string cursor() = 0;
    // How often the run has ended.
    virtual int runsEnded() = 0;
};

// A fresh run of the program on the binding under test.
std::unique_ptr<Driver> newRun();

// Runs every table against newRun(); prints one line per failed row and a
// closing line "N passed, N failed". Returns the number of failed rows.
int runBehaviourTables();

} // namespace korvello::behaviour
