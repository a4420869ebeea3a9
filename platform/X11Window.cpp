#include "platform/X11Window.h"

#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace korvello::platform::x11 {

namespace {

using namespace std::chrono_literals;
// openbox answers in a few milliseconds; a window manager that never does
// costs the program no more than this once per window.
constexpr auto kFrameExtentsWait = 200ms;

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t rootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// Up to `count` 32-bit values of a property; empty when it is not set.
std::vector<uint32_t> property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type, int count)
{
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, static_cast<uint32_t>(count)), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

bool windowManagerRuns(xcb_connection_t* c)
{
    return !property(c, rootOf(c), atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1).empty();
}

} // namespace

QMargins requestFrameExtents(QWidget* window)
{
    xcb_connection_t* c = connection();
    if (!c || !windowManagerRuns(c))
        return {};
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");

    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);

    const auto deadline = std::chrono::steady_clock::now() + kFrameExtentsWait;
    do {
        // Left, right, top, bottom, in the X server's pixels; Qt places
        // windows in logical pixels, fewer by the device pixel ratio (a 1-pixel
        // side of openbox's frame is half a logical pixel at 2, and rounds
        // up to one).
        const auto values = property(c, id, extents, XCB_ATOM_CARDINAL, 4);
        if (values.size() == 4) {
            const qreal ratio = window->devicePixelRatioF();
            const auto logical = [ratio](uint32_t pixels) { return qRound(qreal(pixels) / ratio); };
            return QMargins(logical(values[0]), logical(values[2]), logical(values[1]), logical(values[3]));
        }
        // openbox answers within a few milliseconds; a short poll keeps the
        // main window's creation quick.
        QThread::usleep(250);
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
}

void skipTaskbar(QWidget* window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const std::array<xcb_atom_t, 2> states{atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                        atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, states.size(), states.data());
    xcb_flush(c);
}

} // namespace korvello::platform::x11
