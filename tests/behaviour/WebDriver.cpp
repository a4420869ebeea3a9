// The behaviour tables against the browser binding, inside the page: the
// browser's own pointer and key events dispatched on the page's elements, as
// a user's give them (presses, moves and releases where a control or tab is
// drawn on its window's canvas, quick presses in a row; keys down, repeated
// and up on the element with the page's focus), each handled by page.js and
// the binding's entry points as in the program; the timer's tick as its
// interval gives it. A text, the focus and the pointer's shape are read from
// the page: the mirror a screen reader reads and the canvas's cursor. The
// windows live on the page's one window system, each row's own set of them.

#include "Driver.h"
#include "DrawnPlace.h"
#include "Path.h"

#include "flow/Windows.h"
#include "forms/Forms.h"
#include "model/Rules.h"
#include "model/TitleBar.h"
#include "platform/web/WebWindow.h"
#include "platform/web/WebWindowSystem.h"

#include <array>
#include <map>
#include <string>

extern "C" {
// tests/web/driver.js
int driver_windowPlace(int window, int* place);
int driver_pointer(const char* type, int x, int y);
void driver_key(const char* type, const char* key, const char* code, int shift, int repeat);
int driver_text(int window, const char* key, char* text, int capacity);
int driver_focus(int window, char* key, int capacity);
int driver_hand(int window);
}

namespace korvello::behaviour {

namespace {

using web::WebWindow;

[[noreturn]] void fail(const std::string& what) { throw DriverFault(what); }

// CSS pixels of the viewport.
struct WindowPlace {
    Point outer;
    int outerWidth = 0;
    Point client;
};

class WebDriver final : public Driver {
public:
    WebDriver() : windows_(forms::kProject, web::pageWindowSystem(), [this] { ++runsEnded_; }) {}

    ~WebDriver() override { betweenEvents(); }

    // As the page starts the program, once the faces are loaded.
    void start() override { system().dispatch([this] { windows_.start(); }); }

    void tick(std::string_view where) override
    {
        const Path path(where);
        WebWindow& window = existing(path.form);
        const ControlDesc& timer = describedControl(description(path.form), path.control, where);
        const int number = timerNumber(description(path.form), timer);
        if (window.timer(number) <= 0)
            fail("no running timer " + std::string(where));
        system().timerDue(window.id(), number);
    }

    void click(std::string_view where) override { pressAt(pagePoint(where)); }

    // Quick presses in a row at one point, each on whatever lies there by
    // then: the core counts the second a double-click's, the third afresh.
    void doubleClick(std::string_view where) override { presses(where, 2); }
    void tripleClick(std::string_view where) override { presses(where, 3); }

    void hover(std::string_view where) override { pointer("pointermove", pagePoint(where)); }

    void drag(std::string_view from, std::string_view to) override
    {
        const Point start = pagePoint(from);
        const Point end = pagePoint(to);
        pointer("pointerdown", start);
        pointer("pointermove", end);
        pointer("pointerup", end);
    }

    // The page's keys reach the window the keyboard is in: the key is given
    // to that window or to none.
    void key(std::string_view form, std::string_view key, int repeats) override
    {
        // The key and code a keyboard gives the page, and Shift held.
        struct PageKey {
            const char* key;
            const char* code;
            bool shift = false;
        };
        static const std::map<std::string_view, PageKey> kKeys{
            {"Space", {" ", "Space"}},
            {"Return", {"Enter", "Enter"}},
            {"Enter", {"Enter", "NumpadEnter"}},
            {"Tab", {"Tab", "Tab"}},
            {"Shift+Tab", {"Tab", "Tab", true}},
            {"Left", {"ArrowLeft", "ArrowLeft"}},
            {"Right", {"ArrowRight", "ArrowRight"}},
            {"Up", {"ArrowUp", "ArrowUp"}},
            {"Down", {"ArrowDown", "ArrowDown"}},
            {"Escape", {"Escape", "Escape"}},
        };
        const auto named = kKeys.find(key);
        if (named == kKeys.end())
            fail("no key named \"" + std::string(key) + "\"");
        if (system().active() != &existing(form))
            fail("the keyboard is not in " + std::string(form));
        const PageKey& given = named->second;
        driver_key("keydown", given.key, given.code, given.shift, 0);
        for (int i = 0; i < repeats; ++i)
            driver_key("keydown", given.key, given.code, given.shift, 1);
        driver_key("keyup", given.key, given.code, given.shift, 0);
    }

    // A framed window shown on the page is closed by its close box. One
    // without a close box there (borderless, or hidden) hears the desktop's
    // close as the binding reports it, as another program's request.
    void closeByDesktop(std::string_view form) override
    {
        WebWindow& window = existing(form);
        if (description(form).borderStyle != BorderStyle::None && window.shown() && !window.minimized())
            return pressAt(closeBoxPoint(window, form));
        system().dispatch([&] { windows_.window(form)->closeRequested(); });
    }

    // No other program reaches the page's elements: the core hears of it as
    // a binding reports a window destroyed outside.
    void destroyOutside(std::string_view form) override
    {
        existing(form);
        system().dispatch([&] { windows_.window(form)->destroyedOutside(); });
    }

    // The binding runs what was queued once the event in hand has run, and
    // paints: an empty event does just that.
    void betweenEvents() override
    {
        system().dispatch([] {});
    }

    bool exists(std::string_view form) override { return find(form) != nullptr; }

    // The window shown and not folded to the page's bottom, and the control
    // with every container drawn.
    bool visible(std::string_view where) override
    {
        const Path path(where);
        const WebWindow* window = find(path.form);
        if (!window || !window->shown() || window->minimized())
            return false;
        const FormDesc& form = description(path.form);
        return path.control.empty() ||
               isShown(form, *windows_.window(path.form), describedControl(form, path.control, where).name);
    }

    // As a screen reader reads it in the page's mirror of the window; the
    // window's own text is its title.
    std::string text(std::string_view where) override
    {
        const Path path(where);
        WebWindow& window = existing(path.form);
        std::string key;
        if (!path.control.empty()) {
            const ControlDesc& shown = describedControl(description(path.form), path.control, where);
            key = shown.name;
            if (const auto* bar = shown.as<StatusBar>()) {
                const int panel = path.numberAfter("panel ");
                if (panel < 1 || panel > int(bar->panels.size()))
                    fail("no panel at " + std::string(where));
                key += "/panel/" + std::to_string(panel - 1);
            } else if (const auto* tabs = shown.as<TabbedContainer>(); tabs && !path.rest.empty()) {
                key += "/tab/" + std::to_string(tabOf(*tabs, where));
            } else if (!path.rest.empty()) {
                fail("no text at " + std::string(where));
            }
        }
        std::array<char, 4096> text{};
        const int length = driver_text(window.id(), key.c_str(), text.data(), int(text.size()));
        if (length < 0)
            fail("no text shown at " + std::string(where));
        return text.data();
    }

    // The control of the node that the window the page's keys reach points
    // a screen reader at (a tab strip's current tab: the strip).
    std::string focus() override
    {
        const WebWindow* active = system().active();
        std::array<char, 256> key{};
        if (!active || driver_focus(active->id(), key.data(), int(key.size())) <= 0)
            return {};
        const std::string_view node(key.data());
        return std::string(active->form().name) + "/" + std::string(node.substr(0, node.find('/')));
    }

    // Over the window the page's keys reach.
    std::string cursor() override
    {
        const WebWindow* active = system().active();
        return active && driver_hand(active->id()) ? "Hand" : "Arrow";
    }

    int runsEnded() override { return runsEnded_; }

private:
    static web::WebWindowSystem& system() { return web::pageWindowSystem(); }

    static const FormDesc& description(std::string_view form)
    {
        const FormDesc* found = findForm(forms::kProject, form);
        if (!found)
            fail("no form " + std::string(form));
        return *found;
    }

    // Null while the form has no window.
    WebWindow* find(std::string_view form)
    {
        description(form);
        return static_cast<WebWindow*>(windows_.native(form));
    }
    WebWindow& existing(std::string_view form)
    {
        WebWindow* window = find(form);
        if (!window)
            fail("no window " + std::string(form));
        return *window;
    }

    static WindowPlace placeOf(const WebWindow& window, std::string_view where)
    {
        std::array<int, 5> place{};
        if (!window.shown() || window.minimized() || !driver_windowPlace(window.id(), place.data()))
            fail("nothing shown at " + std::string(where) + ": its window is not on the page");
        return {{place[0], place[1]}, place[2], {place[3], place[4]}};
    }

    // Where the path is drawn on the page: its window's client canvas is
    // laid out at 96 dpi, one CSS pixel to the layout's pixel.
    Point pagePoint(std::string_view where)
    {
        const Path path(where);
        const WindowPlace place = placeOf(existing(path.form), where);
        const Point at = drawnAt(description(path.form), where);
        return {place.client.x + at.x, place.client.y + at.y};
    }

    // The middle of the close box, as the frame tells its parts apart.
    static Point closeBoxPoint(const WebWindow& window, std::string_view form)
    {
        const WindowPlace place = placeOf(window, form);
        Point first{-1, -1};
        Point last{-1, -1};
        for (int y = 0; y < kFrameMargins.top; ++y)
            for (int x = 0; x < place.outerWidth; ++x)
                if (framePartAt(place.outerWidth, {x, y}) == FramePart::CloseBox) {
                    if (first.x < 0)
                        first = {x, y};
                    last = {x, y};
                }
        if (first.x < 0)
            fail("no close box on " + std::string(form));
        return {place.outer.x + (first.x + last.x) / 2, place.outer.y + (first.y + last.y) / 2};
    }

    static void pointer(const char* type, Point page)
    {
        if (!driver_pointer(type, page.x, page.y))
            fail("nothing of the page at " + std::to_string(page.x) + "," + std::to_string(page.y));
    }

    static void pressAt(Point page)
    {
        pointer("pointerdown", page);
        pointer("pointerup", page);
    }

    void presses(std::string_view where, int count)
    {
        const Point at = pagePoint(where);
        for (int i = 0; i < count; ++i) {
            const WebWindow* window = find(Path(where).form);
            if (!window || !window->shown() || window->minimized())
                return;
            pressAt(at);
            betweenEvents();
        }
    }

    // The core numbers a form's timers from 1, in the description's order.
    static int timerNumber(const FormDesc& form, const ControlDesc& timer)
    {
        for (std::size_t i = 0; i < form.controls.size(); ++i)
            if (&form.controls[i] == &timer)
                return int(i) + 1;
        fail("no timer " + std::string(timer.name));
    }

    WindowSet windows_;
    int runsEnded_ = 0;
};

} // namespace

std::unique_ptr<Driver> newRun() { return std::make_unique<WebDriver>(); }

} // namespace korvello::behaviour
