// Prints every top-level window being mapped or unmapped on the X server, with
// the moment it was seen, until it is ended: "map 0x1a00003 1234.567" (window
// id, milliseconds on the monotonic clock). Under a window manager the
// top-level windows are the frames, so these are the moments a window can be
// seen and stops being seen. bench/steps reads the lines.

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

volatile std::sig_atomic_t ended = 0;

double nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

int main()
{
    std::signal(SIGTERM, [](int) { ended = 1; });
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("mapwatch: no X server; set DISPLAY\n", stderr);
        return EXIT_FAILURE;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    // Once this line is out, every later change is seen.
    std::printf("ready %.3f\n", nowMs());
    std::fflush(stdout);
    while (!ended) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const double at = nowMs();
            const int type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY)
                std::printf("map 0x%x %.3f\n", reinterpret_cast<xcb_map_notify_event_t*>(event)->window, at);
            else if (type == XCB_UNMAP_NOTIFY)
                std::printf("unmap 0x%x %.3f\n", reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window, at);
            std::free(event);
        }
        std::fflush(stdout);
        if (xcb_connection_has_error(connection))
            break;
        // 0.1 ms: finer than the gaps measured, and leaves the CPU to the
        // program being measured.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    xcb_disconnect(connection);
    return EXIT_SUCCESS;
}
