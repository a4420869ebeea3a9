// The program in the page: the page's events come in through the functions
// below (called by page.js), each handled as one event of the desktop.

#include "flow/Windows.h"
#include "forms/Forms.h"
#include "model/Rules.h"
#include "platform/web/Page.h"
#include "platform/web/Pictures.h"
#include "platform/web/WebWindow.h"
#include "platform/web/WebWindowSystem.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

using namespace korvello;
using namespace korvello::web;

namespace {

struct Run {
    Pictures pictures;
    WebWindowSystem system{pictures};
    std::unique_ptr<WindowSet> windows;
};

Run& run()
{
    static Run instance;
    return instance;
}

// The page's events reach the window they were given for, while it lasts.
template <typename Handling> void toWindow(int id, Handling handling)
{
    run().system.dispatch([id, &handling] {
        if (WebWindow* window = run().system.window(id))
            handling(*window);
    });
}

} // namespace

WebWindowSystem& korvello::web::pageWindowSystem() { return run().system; }

extern "C" {

// The splash's picture is asked for first and alone, the other pictures,
// the fonts and the icons once the splash shows; each once. Each start-up
// shows the splash afresh.
EMSCRIPTEN_KEEPALIVE void korvello_start()
{
    Run& r = run();
    static bool fetching = false;
    if (!fetching)
        r.pictures.fetchFirst("SplashPicture", [] { run().system.repaint(); });
    r.system.awaitStartUp([] {
        if (!std::exchange(fetching, true)) {
            run().pictures.fetchOthers();
            page_fetchFontsAndIcons();
        }
    });
    r.system.dispatch([&r] {
        r.windows.reset();
        r.windows = std::make_unique<WindowSet>(forms::kProject, r.system, [] { page_ended(); });
        r.windows->start();
    });
}

EMSCRIPTEN_KEEPALIVE void korvello_pictureArrived(const char* name, const std::byte* file, int size)
{
    run().pictures.arrive(name, std::span(file, std::size_t(size)));
}

EMSCRIPTEN_KEEPALIVE void korvello_startUpShown() { run().system.startUpShown(); }

EMSCRIPTEN_KEEPALIVE void korvello_fontArrived() { run().system.fontArrived(); }

EMSCRIPTEN_KEEPALIVE void korvello_iconArrived() { run().system.repaint(); }

EMSCRIPTEN_KEEPALIVE void korvello_viewportChanged() { run().system.viewportChanged(); }

EMSCRIPTEN_KEEPALIVE void korvello_pointerDown(int window, int x, int y, int clicks)
{
    toWindow(window, [&](WebWindow& w) { w.pointerDown({x, y}, clicks); });
}

EMSCRIPTEN_KEEPALIVE void korvello_pointerUp(int window, int x, int y)
{
    toWindow(window, [&](WebWindow& w) { w.pointerUp({x, y}); });
}

EMSCRIPTEN_KEEPALIVE void korvello_framePointerDown(int window, int x, int y)
{
    toWindow(window, [&](WebWindow& w) { w.framePointerDown({x, y}); });
}

EMSCRIPTEN_KEEPALIVE void korvello_framePointerMove(int window, int x, int y)
{
    if (WebWindow* w = run().system.window(window))
        w->framePointerMove({x, y});
}

EMSCRIPTEN_KEEPALIVE void korvello_framePointerUp(int window, int x, int y)
{
    toWindow(window, [&](WebWindow& w) { w.framePointerUp({x, y}); });
}

EMSCRIPTEN_KEEPALIVE void korvello_restore(int window)
{
    toWindow(window, [](WebWindow& w) { w.restore(); });
}

EMSCRIPTEN_KEEPALIVE void korvello_pressMirrored(int window, const char* key)
{
    toWindow(window, [key](WebWindow& w) { w.pressMirrored(key); });
}

// Whether the program took the key, which the page then keeps from the
// browser. `key` counts Key's values in order.
EMSCRIPTEN_KEEPALIVE int korvello_key(int key, int shift, int autoRepeat)
{
    bool taken = false;
    run().system.dispatch([&] {
        if (WebWindow* window = run().system.active())
            taken = window->key(static_cast<Key>(key), shift != 0, autoRepeat != 0);
    });
    return taken;
}
}
