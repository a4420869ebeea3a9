#pragma once
// Which of Qt's window systems the program runs on, chosen before the
// application exists. An X server wherever one answers, Xwayland included:
// there the window manager places windows where the program asks and keeps
// them off the taskbar; Wayland only where no X server answers. Also keeps
// the program from starting a session bus of its own.

#include <optional>
#include <string>

struct xcb_connection_t;

namespace korvello::platform {

// Sets QT_QPA_PLATFORM, or says in one line why no window can be shown.
// A platform the user named is kept when it can work.
//
// The connection the X server was tried with stays open for as long as the
// choice exists: an X server resets when its last client leaves and turns
// clients away while it resets, so on a server with no other client (under
// xvfb-run) closing it before Qt has connected could turn Qt away. Keep the
// choice until the application exists.
class WindowSystemChoice {
public:
    WindowSystemChoice();
    ~WindowSystemChoice();
    WindowSystemChoice(const WindowSystemChoice&) = delete;
    WindowSystemChoice& operator=(const WindowSystemChoice&) = delete;

    // Why no window can be shown, in one line; nothing when one can.
    const std::optional<std::string>& fault() const { return fault_; }

private:
    std::optional<std::string> choose();
    bool xServerAnswers();

    xcb_connection_t* xServer_ = nullptr;
    std::optional<std::string> fault_;
};

// Without a session bus, the accessibility bridge's first call would start
// dbus-launch and a bus daemon that outlive the program; it goes without.
void keepToTheSessionBus();

} // namespace korvello::platform
