#pragma once
// Which of Qt's window systems the program runs on, chosen before the
// application exists. An X server wherever one answers, Xwayland included:
// there the window manager places windows where the program asks and keeps
// them off the taskbar; Wayland only where no X server answers. Also keeps
// the program from starting a session bus of its own.

#include <optional>
#include <string>

namespace korvello::platform {

// Sets QT_QPA_PLATFORM, or says in one line why no window can be shown.
// A platform the user named is kept when it can work.
std::optional<std::string> chooseWindowSystem();

// Without a session bus, the accessibility bridge's first call would start
// dbus-launch and a bus daemon that outlive the program; it goes without.
void keepToTheSessionBus();

} // namespace korvello::platform
