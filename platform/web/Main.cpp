// The program in the page: the page's events come in through the functions
// below (called by page.js), each handled as one event of the desktop.

#include "flow/Windows.h"
#include "forms/Forms.h"
#include "model/Rules.h"
#include "platform/web/Page.h"
#include "platform/web/Pictures.h"
#include "platform/web/SiteReads.h"
#include "platform/web/WebWindow.h"
#include "platform/web/WebWindowSystem.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

using namespace korvello;
using namespace korvello::web;

namespace {

struct Run;
Run& run();

struct Run {
    Pictures pictures;
    WebWindowSystem system{pictures};
    SiteReads reads{pictures, [] { run().system.arrived(); }};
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

// The splash's picture is read first and alone, the other files once the
// splash shows; each once. Each start-up shows the splash afresh.
EMSCRIPTEN_KEEPALIVE void korvello_start()
{
    Run& r = run();
    // A fault in the window descriptions is found here, before any window.
    if (const auto faults = validate(forms::kProject); !faults.empty()) {
        for (const auto& fault : faults)
            std::fprintf(stderr, "korvello: %s\n", fault.c_str());
        return;
    }
    static bool reading = false;
    if (!reading)
        r.reads.readSplash();
    r.system.awaitStartUp([] {
        if (!std::exchange(reading, true))
            run().reads.readTheRest();
    });
    r.system.dispatch([&r] {
        r.windows.reset();
        r.windows = std::make_unique<WindowSet>(forms::kProject, r.system, [] { page_ended(); });
        r.windows->start();
    });
}

// Whether the file is the build's (SiteFiles.h); the page uses a font or an
// icon only then.
EMSCRIPTEN_KEEPALIVE int korvello_fileArrived(const char* path, const std::byte* file, int size)
{
    return run().reads.arrived(path, std::span(file, std::size_t(size)));
}

EMSCRIPTEN_KEEPALIVE void korvello_fileFailed(const char* path) { run().reads.failed(path); }

EMSCRIPTEN_KEEPALIVE void korvello_startUpShown() { run().system.startUpShown(); }

EMSCRIPTEN_KEEPALIVE void korvello_fontArrived() { run().system.fontArrived(); }

EMSCRIPTEN_KEEPALIVE void korvello_iconArrived() { run().system.arrived(); }

EMSCRIPTEN_KEEPALIVE void korvello_viewportChanged() { run().system.viewportChanged(); }

// Device pixels of the client area; `time` the page's milliseconds;
// `touch` a finger or a pen rather than a mouse. A press raises its window.
EMSCRIPTEN_KEEPALIVE void korvello_pointerDown(int window, int x, int y, double time, int touch)
{
    toWindow(window, [&](WebWindow& w) {
        if (!w.shown())
            return;
        run().system.raised(w);
        w.events().pointerDown({x, y}, time, touch ? PointerKind::Touch : PointerKind::Mouse);
    });
}

EMSCRIPTEN_KEEPALIVE void korvello_pointerMove(int window, int x, int y)
{
    toWindow(window, [&](WebWindow& w) { w.events().pointerMove({x, y}); });
}

EMSCRIPTEN_KEEPALIVE void korvello_pointerUp(int window, int x, int y)
{
    toWindow(window, [&](WebWindow& w) { w.events().pointerUp({x, y}); });
}

EMSCRIPTEN_KEEPALIVE void korvello_pointerCancel(int window)
{
    toWindow(window, [](WebWindow& w) { w.events().pointerCancel(); });
}

EMSCRIPTEN_KEEPALIVE void korvello_pointerLeft(int window)
{
    toWindow(window, [](WebWindow& w) { w.events().pointerLeft(); });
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
    toWindow(window, [key](WebWindow& w) { w.events().accessibleAction(key); });
}

// Whether the program took the key, which the page then keeps from the
// browser. `key` counts Key's values in order. Keys go to the window the
// keyboard is in.
EMSCRIPTEN_KEEPALIVE int korvello_keyDown(int key, int shift, int autoRepeat)
{
    bool taken = false;
    run().system.dispatch([&] {
        if (WebWindow* window = run().system.active())
            taken = window->events().keyDown(static_cast<Key>(key), shift != 0, autoRepeat != 0);
    });
    return taken;
}

EMSCRIPTEN_KEEPALIVE int korvello_keyUp(int key)
{
    bool taken = false;
    run().system.dispatch([&] {
        if (WebWindow* window = run().system.active())
            taken = window->events().keyUp(static_cast<Key>(key));
    });
    return taken;
}

EMSCRIPTEN_KEEPALIVE void korvello_keyboardLeft() { run().system.keyboardLeft(); }
}
