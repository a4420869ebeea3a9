/*
 * Tests each window system by connecting to it, since a set variable does not prove that a server
 * listens. The constructor runs the whole choice and keeps its fault text. A platform the choice
 * picks itself reaches Qt only through the environment, so this must run before the application is
 * created. The session bus check works the same way but shares no state with the choice.
 */
#include "platform/qt/WindowSystemChoice.h"

#include <QFileInfo>
#include <QLibraryInfo>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace korvello::platform {

namespace {

const std::string kNoDisplay = "no display to show windows on; start it on a desktop, or without one as "
                               "`xvfb-run -a korvello`.";

// An unset variable and an empty one give the same result, so callers test only for empty.
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The compositor's socket, as libwayland finds it.
bool waylandAnswers(std::string name)
{
    if (name.empty())
        return false;
    if (name.front() != '/') {
        const std::string folder = environment("XDG_RUNTIME_DIR");
        if (folder.empty())
            return false;
        name = folder + '/' + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Equality is refused too, which leaves room for the closing zero that the cleared address
    // supplies: with 108 bytes, a path of 107 is the longest accepted.
    if (name.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.c_str(), name.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answers = socket >= 0 && ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (socket >= 0)
        ::close(socket);
    return answers;
}

bool waylandPluginInstalled()
{
    return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                             QStringLiteral("/platforms/libqwayland-generic.so"));
}

std::optional<std::string> wayland(const std::string& name)
{
    if (!waylandAnswers(name))
        return kNoDisplay;
    if (!waylandPluginInstalled())
        return "this Wayland session has no X server (Xwayland) to show windows on; install the Debian "
               "package qt6-wayland.";
    return std::nullopt;
}

} // namespace

// xServer_ is declared before fault_, so it is already null when choose() stores the connection;
// swapped, its initializer would wipe the pointer.
WindowSystemChoice::WindowSystemChoice() : fault_(choose()) {}

WindowSystemChoice::~WindowSystemChoice()
{
    if (xServer_)
        xcb_disconnect(xServer_);
}

bool WindowSystemChoice::xServerAnswers()
{
    if (environment("DISPLAY").empty())
        return false;
    // xcb_connect returns an object even on failure, so the destructor disconnects that one as
    // well.
    xServer_ = xcb_connect(nullptr, nullptr);
    return xcb_connection_has_error(xServer_) == 0;
}

std::optional<std::string> WindowSystemChoice::choose()
{
    const std::string requested = environment("QT_QPA_PLATFORM");
    // Options after a colon are cut off; without a colon, find gives npos and the whole name
    // stays.
    const std::string_view named = std::string_view(requested).substr(0, requested.find(':'));
    if (named == "xcb")
        return xServerAnswers() ? std::nullopt : std::optional(kNoDisplay);
    if (named.starts_with("wayland")) {
        const std::string socket = environment("WAYLAND_DISPLAY");
        return wayland(socket.empty() ? "wayland-0" : socket);
    }
    if (!named.empty())
        return std::nullopt;

    if (xServerAnswers()) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        return std::nullopt;
    }
    const std::string socket = environment("WAYLAND_DISPLAY");
    if (const auto fault = wayland(socket))
        return socket.empty() ? kNoDisplay : *fault;
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    return std::nullopt;
}

void keepToTheSessionBus()
{
    if (!environment("DBUS_SESSION_BUS_ADDRESS").empty())
        return;
    // libdbus finds a session's bus here by itself; only without one would
    // it launch a bus.
    const std::string folder = environment("XDG_RUNTIME_DIR");
    if (!folder.empty() && QFileInfo::exists(QString::fromStdString(folder + "/bus")))
        return;
    // A non-empty address keeps libdbus from its autolaunch fallback, and connecting to this one
    // simply fails.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

} // namespace korvello::platform
