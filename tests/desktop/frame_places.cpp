// Prints every place the outer frame of the window titled TITLE has while it
// is mapped, as the X server tells it, from its first map on: "x y width
// height" in the server's pixels, one line each time it is mapped or moved
// while mapped, "unmapped" when it goes. The outer frame is the top-level
// window that holds the client: the manager's frame, or the client itself
// where it has none. Every change of a top-level window is an event on the
// root window, delivered in the order the server made them, so no moment is
// missed, however short; a poll of the window's place would miss them.
//
//   frame_places TITLE
//
// Prints "ready" once it watches: windows created from then on are seen.
// SIGTERM ends it, after it has read every event the server sent until then.

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

int endPipe[2];

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

struct TopLevel {
    int16_t x, y;
    uint16_t width, height;
    bool mapped = false;
};

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string title(xcb_connection_t* c, xcb_window_t window)
{
    static const xcb_atom_t netName = atom(c, "_NET_WM_NAME");
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, netName, XCB_ATOM_ANY, 0, 256), nullptr), &std::free);
    if (!reply)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<size_t>(xcb_get_property_value_length(reply.get()))};
}

// The child of the root window that holds `window`, through whatever the
// manager put between them (kwin: a frame and a wrapper).
std::optional<xcb_window_t> topLevelOf(xcb_connection_t* c, xcb_window_t window)
{
    for (;;) {
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
        if (!tree)
            return std::nullopt;
        if (tree->parent == tree->root)
            return window;
        window = tree->parent;
    }
}

class Watch {
public:
    Watch(xcb_connection_t* c, std::string wanted) : c_(c), wanted_(std::move(wanted)) {}

    void handle(const xcb_generic_event_t* event)
    {
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_create_notify_event_t*>(event);
            topLevels_[e->window] = {e->x, e->y, e->width, e->height};
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (const auto at = topLevels_.find(e->window); at != topLevels_.end())
                at->second = {e->x, e->y, e->width, e->height, at->second.mapped};
            break;
        }
        case XCB_MAP_NOTIFY:
            mapped(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window, true);
            break;
        case XCB_UNMAP_NOTIFY:
            mapped(reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window, false);
            break;
        case XCB_REPARENT_NOTIFY:
            reparented(*reinterpret_cast<const xcb_reparent_notify_event_t*>(event));
            break;
        case XCB_DESTROY_NOTIFY:
            topLevels_.erase(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
            break;
        }
        report();
    }

private:
    void mapped(xcb_window_t window, bool mapped)
    {
        if (const auto at = topLevels_.find(window); at != topLevels_.end())
            at->second.mapped = mapped;
        // Mapped without a manager: the client is its own outer frame.
        if (mapped && !client_ && title(c_, window) == wanted_) {
            client_ = window;
            outer_ = window;
        }
    }

    void reparented(const xcb_reparent_notify_event_t& e)
    {
        if (e.parent != e.event) {
            topLevels_.erase(e.window);
            if (e.window == client_ || (!client_ && title(c_, e.window) == wanted_)) {
                client_ = e.window;
                outer_ = topLevelOf(c_, e.parent);
            }
            return;
        }
        // Given back to the root window (withdrawn): its size is the
        // client's, its place the one the event tells.
        Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, e.window), nullptr),
                                                 &std::free);
        if (geometry)
            topLevels_[e.window] = {e.x, e.y, geometry->width, geometry->height};
        if (e.window == client_)
            outer_ = e.window;
    }

    void report()
    {
        const auto at = outer_ ? topLevels_.find(*outer_) : topLevels_.end();
        const bool shown = at != topLevels_.end() && at->second.mapped;
        if (!shown) {
            if (printed_) {
                std::puts("unmapped");
                printed_.reset();
            }
            return;
        }
        const TopLevel& place = at->second;
        char line[64];
        std::snprintf(line, sizeof line, "%d %d %u %u", place.x, place.y, place.width, place.height);
        if (printed_ != line) {
            std::puts(line);
            printed_ = line;
        }
    }

    xcb_connection_t* c_;
    std::string wanted_;
    std::map<xcb_window_t, TopLevel> topLevels_;
    std::optional<xcb_window_t> client_;
    std::optional<xcb_window_t> outer_;
    std::optional<std::string> printed_;
};

void drain(xcb_connection_t* c, Watch& watch)
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        watch.handle(event);
        std::free(event);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: frame_places TITLE\n", stderr);
        return EXIT_FAILURE;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) || pipe(endPipe) != 0) {
        std::fputs("frame_places: no X server; set DISPLAY\n", stderr);
        return EXIT_FAILURE;
    }
    std::signal(SIGTERM, [](int) { (void)!write(endPipe[1], "", 1); });
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    // The round trip: the selection holds before "ready" is out.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::puts("ready");
    std::fflush(stdout);

    Watch watch(c, argv[1]);
    pollfd sources[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {endPipe[0], POLLIN, 0}};
    while (!xcb_connection_has_error(c)) {
        drain(c, watch);
        if (::poll(sources, 2, -1) < 0 && errno != EINTR)
            break;
        if (sources[1].revents & POLLIN) {
            // Every event the server made before this round trip is in.
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
            drain(c, watch);
            break;
        }
    }
    xcb_disconnect(c);
    return EXIT_SUCCESS;
}
