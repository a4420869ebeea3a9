#include "platform/qt/x11/X11Window.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <vector>

namespace korvello::platform::x11 {

namespace {

using namespace std::chrono_literals;
// Managers that answer do so within milliseconds (mutter about 30, metacity
// about 80); one that lists the request and stays silent (fluxbox) costs
// this once, and its frame then comes the late way.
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

xcb_window_t idOf(QWidget* window) { return static_cast<xcb_window_t>(window->winId()); }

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

// A manager that crashed leaves _NET_SUPPORTING_WM_CHECK on the root window;
// the window it names goes with the manager, so ask for that window too.
bool windowManagerRuns(xcb_connection_t* c)
{
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const auto named = property(c, rootOf(c), check, XCB_ATOM_WINDOW, 1);
    return !named.empty() && !property(c, named.front(), check, XCB_ATOM_WINDOW, 1).empty();
}

bool supported(xcb_connection_t* c, xcb_atom_t hint)
{
    const auto hints = property(c, rootOf(c), atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 1024);
    return std::find(hints.begin(), hints.end(), hint) != hints.end();
}

// Left, right, top, bottom, in the X server's pixels; Qt places windows in
// logical pixels, fewer by the device pixel ratio (a 1-pixel side of
// openbox's frame is half a logical pixel at 2, and rounds up to one).
std::optional<QMargins> frameProperty(xcb_connection_t* c, QWidget* window)
{
    const auto values = property(c, idOf(window), atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    if (values.size() != 4)
        return std::nullopt;
    const qreal ratio = window->devicePixelRatioF();
    const auto logical = [ratio](uint32_t pixels) { return qRound(qreal(pixels) / ratio); };
    return QMargins(logical(values[0]), logical(values[2]), logical(values[1]), logical(values[3]));
}

uint8_t eventType(const void* event) { return static_cast<const xcb_generic_event_t*>(event)->response_type & 0x7f; }

// A connection of the program's own, on which it waits for the manager's
// answer: Qt's own connection is read by Qt's event thread, so an event on
// it cannot be waited for here.
class PropertyWatch {
public:
    PropertyWatch() : c_(xcb_connect(nullptr, nullptr)) {}
    ~PropertyWatch() { xcb_disconnect(c_); }
    PropertyWatch(const PropertyWatch&) = delete;
    PropertyWatch& operator=(const PropertyWatch&) = delete;

    bool usable() const { return xcb_connection_has_error(c_) == 0; }

    // Property changes on `window` are reported here from this call on: the
    // round trip makes the X server apply the selection before any request
    // another connection sends next.
    void start(xcb_window_t window)
    {
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, window, XCB_CW_EVENT_MASK, &mask);
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }
    void stop(xcb_window_t window)
    {
        const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(c_, window, XCB_CW_EVENT_MASK, &none);
        xcb_flush(c_);
        while (xcb_generic_event_t* event = xcb_poll_for_event(c_))
            std::free(event);
    }

    // Sleeps until `name` changes on `window` or the deadline passes.
    bool waitForChange(xcb_window_t window, xcb_atom_t name, std::chrono::steady_clock::time_point deadline)
    {
        pollfd socket{xcb_get_file_descriptor(c_), POLLIN, 0};
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                const bool wanted =
                    eventType(event) == XCB_PROPERTY_NOTIFY && change->window == window && change->atom == name;
                std::free(event);
                if (wanted)
                    return true;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !usable() || ::poll(&socket, 1, int(left.count())) <= 0)
                return false;
        }
    }

private:
    xcb_connection_t* c_;
};

} // namespace

std::optional<QMargins> requestFrameExtents(QWidget* window)
{
    xcb_connection_t* c = connection();
    if (!c || !windowManagerRuns(c))
        return QMargins();
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    // kwin does not offer the request: its frame comes once it manages the
    // window.
    if (!supported(c, request))
        return std::nullopt;

    static PropertyWatch watch;
    if (!watch.usable())
        return std::nullopt;
    const xcb_window_t id = idOf(window);
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    watch.start(id);

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);

    const auto deadline = std::chrono::steady_clock::now() + kFrameExtentsWait;
    std::optional<QMargins> frame = frameProperty(c, window);
    while (!frame && watch.waitForChange(id, extents, deadline))
        frame = frameProperty(c, window);
    watch.stop(id);
    return frame;
}

QMargins frameExtents(QWidget* window)
{
    xcb_connection_t* c = connection();
    return c ? frameProperty(c, window).value_or(QMargins()) : QMargins();
}

void skipTaskbar(QWidget* window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const std::array<xcb_atom_t, 2> states{atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, idOf(window), atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        states.size(), states.data());
    xcb_flush(c);
}

void refuseResize(QWidget* window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    // The Motif window manager hints: flags, functions, decorations, input
    // mode, status. Functions and decorations both leave out resize and
    // maximize; what is left is what the window offers.
    enum : uint32_t { Functions = 1, Decorations = 2 };
    enum : uint32_t { FuncMove = 4, FuncMinimize = 8, FuncClose = 32 };
    enum : uint32_t { DecorBorder = 2, DecorTitle = 8, DecorMenu = 16, DecorMinimize = 32 };
    const std::array<uint32_t, 5> hints{Functions | Decorations, FuncMove | FuncMinimize | FuncClose,
                                        DecorBorder | DecorTitle | DecorMenu | DecorMinimize, 0, 0};
    const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, idOf(window), motif, motif, 32, hints.size(), hints.data());
    xcb_flush(c);
}

WindowStates userStates(QWidget* window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return {};
    // What the manager sets for its own bookkeeping, or what this window
    // refuses, is not a choice to keep.
    const std::array<xcb_atom_t, 4> passing{atom(c, "_NET_WM_STATE_HIDDEN"), atom(c, "_NET_WM_STATE_FOCUSED"),
                                            atom(c, "_NET_WM_STATE_MAXIMIZED_VERT"),
                                            atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ")};
    WindowStates kept;
    for (const uint32_t state : property(c, idOf(window), atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 64))
        if (std::find(passing.begin(), passing.end(), state) == passing.end())
            kept.append(state);
    return kept;
}

void setUserStates(QWidget* window, const WindowStates& states)
{
    xcb_connection_t* c = connection();
    if (!c || states.isEmpty())
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, idOf(window), atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(c);
}

QPoint clientOrigin(QWidget* window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return {};
    Reply<xcb_translate_coordinates_reply_t> reply(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, idOf(window), rootOf(c), 0, 0), nullptr),
        &std::free);
    if (!reply)
        return {};
    const qreal ratio = window->devicePixelRatioF();
    return {qRound(reply->dst_x / ratio), qRound(reply->dst_y / ratio)};
}

// Qt would send nothing for a place it believes the window already has.
void moveClient(QWidget* window, QPoint origin)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const qreal ratio = window->devicePixelRatioF();
    const std::array<uint32_t, 2> place{static_cast<uint32_t>(qRound(origin.x() * ratio)),
                                        static_cast<uint32_t>(qRound(origin.y() * ratio))};
    xcb_configure_window(c, idOf(window), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place.data());
    xcb_flush(c);
}

void placeByClient(QWidget* window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    // WM_NORMAL_HINTS: 18 values, the flags first and the gravity last.
    enum : uint32_t { Values = 18, Flags = 0, Gravity = 17, HasGravity = 1 << 9, StaticGravity = 10 };
    auto hints = property(c, idOf(window), XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, Values);
    hints.resize(Values);
    hints[Flags] |= HasGravity;
    hints[Gravity] = StaticGravity;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, idOf(window), XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        Values, hints.data());
    xcb_flush(c);
}

bool frameExtentsChanged(const void* event, QWidget* window)
{
    xcb_connection_t* c = connection();
    if (!c || eventType(event) != XCB_PROPERTY_NOTIFY || !window->internalWinId())
        return false;
    static const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    const auto* change = static_cast<const xcb_property_notify_event_t*>(event);
    return change->window == window->internalWinId() && change->atom == extents;
}

bool destroyed(const void* event, QWidget* window)
{
    return eventType(event) == XCB_DESTROY_NOTIFY && window->internalWinId() &&
           static_cast<const xcb_destroy_notify_event_t*>(event)->window == window->internalWinId();
}

} // namespace korvello::platform::x11
