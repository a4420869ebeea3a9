// The behaviour tables against the browser binding, inside the page: the
// browser's own pointer and key events dispatched on the page's elements, as
// a user's give them (a press and release where a control or tab is drawn
// on its window's canvas, quick presses counted as double-clicks by the
// binding; keys to the element with the page's focus), each handled by page.js and the binding's
// entry points as in the program; the timer's task as its interval runs it.
// What is read comes from the binding's windows, and a text from the page's
// mirror of what they show. The windows live on the page's one window
// system, each row's own set of them.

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
int driver_press(int x, int y);
void driver_key(const char* key, const char* code, int shift);
int driver_text(int window, const char* key, char* text, int capacity);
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
        if (!window.timerRunning(timer.name))
            fail("no running timer " + std::string(where));
        window.ticked(timer);
    }

    void click(std::string_view where) override { pressAt(pagePoint(where)); }

    // A second quick press at the same point is a double-click's second, on
    // whatever lies there by then; a third starts afresh.
    void doubleClick(std::string_view where) override
    {
        const Point at = pagePoint(where);
        pressAt(at);
        betweenEvents();
        pressAt(at);
    }

    void tripleClick(std::string_view where) override
    {
        const Point at = pagePoint(where);
        doubleClick(where);
        betweenEvents();
        pressAt(at);
    }

    void press(std::string_view where, std::string_view key) override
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
        const Path path(where);
        WebWindow& window = existing(path.form);
        const ControlDesc& target = describedControl(description(path.form), path.control, where);
        if (!takesFocus(target.kind()))
            fail(std::string(where) + " takes no focus");
        system().dispatch([&] { window.focus(target); });
        driver_key(named->second.key, named->second.code, named->second.shift);
    }

    // A framed window shown on the page is closed by its close box. One
    // without a close box there (borderless, or hidden) hears the desktop's
    // close as the binding reports it, as another program's request.
    void closeByDesktop(std::string_view form) override
    {
        WebWindow& window = existing(form);
        if (description(form).borderStyle != BorderStyle::None && window.shown() && !window.minimized())
            return pressAt(closeBoxPoint(window, form));
        system().dispatch([&] { windows_.events(form)->closeRequested(); });
    }

    // No other program reaches the page's elements: the core hears of it as
    // a binding reports a window destroyed outside.
    void destroyOutside(std::string_view form) override
    {
        existing(form);
        system().dispatch([&] { windows_.events(form)->destroyedOutside(); });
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
        return path.control.empty() || isShown(form, *window, describedControl(form, path.control, where).name);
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

    // The control with the keyboard in the window the page's keys reach.
    std::string focus() override
    {
        const WebWindow* active = system().active();
        if (!active || !active->focused())
            return {};
        for (const FormDesc* form : forms::kProject.forms)
            if (windows_.native(form->name) == active)
                return std::string(form->name) + "/" + std::string(active->focused()->name);
        return {};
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

    static void pressAt(Point page)
    {
        if (!driver_press(page.x, page.y))
            fail("nothing of the page at " + std::to_string(page.x) + "," + std::to_string(page.y));
    }

    WindowSet windows_;
    int runsEnded_ = 0;
};

} // namespace

std::unique_ptr<Driver> newRun() { return std::make_unique<WebDriver>(); }

} // namespace korvello::behaviour
