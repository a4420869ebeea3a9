// The behaviour tables against the Win32 binding: real messages to the real
// windows, the same ones the desktop sends (a click where a control or tab
// is drawn, the timer's WM_TIMER, keys to the focused control, WM_CLOSE),
// each handled by the binding's own message loop.

#include "Driver.h"

#include "flow/Windows.h"
#include "forms/Forms.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Window.h"
#include "platform/win32/Win32WindowSystem.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace korvello::behaviour {

namespace {

using win32::Win32Window;

// "Form1/SSTab2/tab 3" as its form, its control and what lies after.
struct Path {
    std::string_view form;
    std::string_view control;
    std::string_view rest;

    explicit Path(std::string_view path)
    {
        const auto first = path.find('/');
        form = path.substr(0, first);
        if (first == std::string_view::npos)
            return;
        const std::string_view after = path.substr(first + 1);
        const auto second = after.find('/');
        control = after.substr(0, second);
        if (second != std::string_view::npos)
            rest = after.substr(second + 1);
    }

    // The number after "tab " or "panel ".
    int number() const { return std::stoi(std::string(rest.substr(rest.find(' ') + 1))); }
};

class Win32Driver final : public Driver {
public:
    Win32Driver() : windows_(forms::kProject, system_, [this] { ++runsEnded_; }) {}

    ~Win32Driver() override { betweenEvents(); }

    void start() override { windows_.start(); }

    void tick(std::string_view timer) override
    {
        const Path path(timer);
        if (Win32Window* window = find(path.form))
            post(window->handle(), WM_TIMER, window->timerId(path.control), 0);
    }

    void click(std::string_view where) override
    {
        const Path path(where);
        Win32Window* window = find(path.form);
        HWND target = window ? window->controlHandle(path.control) : nullptr;
        if (!target)
            return;
        POINT point;
        if (path.rest.starts_with("tab ")) {
            point = window->tabCentre(path.control, path.number());
        } else {
            RECT client;
            GetClientRect(target, &client);
            point = {client.right / 2, client.bottom / 2};
        }
        // The click lands on whatever is drawn there, as a mouse's would:
        // the deepest shown window under the point, the topmost of
        // siblings (the welcome panel over the lesson tabs).
        POINT screen = point;
        ClientToScreen(target, &screen);
        HWND hit = window->handle();
        for (;;) {
            POINT local = screen;
            ScreenToClient(hit, &local);
            HWND child = ChildWindowFromPointEx(hit, local, CWP_SKIPINVISIBLE);
            if (!child || child == hit)
                break;
            hit = child;
        }
        POINT local = screen;
        ScreenToClient(hit, &local);
        const LPARAM at = MAKELPARAM(local.x, local.y);
        post(hit, WM_LBUTTONDOWN, MK_LBUTTON, at);
        post(hit, WM_LBUTTONUP, 0, at);
    }

    void press(std::string_view where, std::string_view key) override
    {
        const Path path(where);
        Win32Window* window = find(path.form);
        HWND target = window ? window->controlHandle(path.control) : nullptr;
        if (!target)
            return;
        SetFocus(target);
        const auto [virtualKey, character] = keyOf(key);
        post(target, WM_KEYDOWN, virtualKey, 1);
        if (character)
            post(target, WM_CHAR, character, 1);
        post(target, WM_KEYUP, virtualKey, 1 | (1u << 30) | (1u << 31));
    }

    void closeByDesktop(std::string_view form) override
    {
        if (Win32Window* window = find(form))
            post(window->handle(), WM_CLOSE, 0, 0);
    }

    void destroyOutside(std::string_view form) override
    {
        if (Win32Window* window = find(form))
            DestroyWindow(window->handle());
    }

    // Every message waiting, as the loop would handle it, until none is left.
    void betweenEvents() override
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            system_.dispatch(message);
    }

    bool exists(std::string_view form) override
    {
        Win32Window* window = find(form);
        return window && IsWindow(window->handle());
    }

    bool visible(std::string_view where) override
    {
        const Path path(where);
        Win32Window* window = find(path.form);
        if (!window)
            return false;
        if (path.control.empty())
            return IsWindowVisible(window->handle());
        if (HWND control = window->controlHandle(path.control))
            return IsWindowVisible(control);
        // A label or an image, drawn by its container: as the binding was told.
        return window->controlShown(path.control) && IsWindowVisible(window->handle());
    }

    std::string text(std::string_view where) override
    {
        const Path path(where);
        Win32Window* window = find(path.form);
        if (!window)
            return {};
        if (path.rest.starts_with("panel "))
            return window->panelText(path.control, path.number() - 1);
        return window->caption(path.control);
    }

    std::string focus() override
    {
        HWND focused = GetFocus();
        for (const char* form : {"Form1", "Form2", "Form3"})
            if (Win32Window* window = find(form); window && window->handle() == GetAncestor(focused, GA_ROOT)) {
                const ControlDesc* control = window->controlOf(focused);
                return control ? std::string(form) + "/" + std::string(control->name) : std::string(form);
            }
        return {};
    }

    int runsEnded() override { return runsEnded_; }

private:
    Win32Window* find(std::string_view form) { return dynamic_cast<Win32Window*>(windows_.native(form)); }

    static void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        PostMessageW(window, message, wParam, lParam);
    }

    static std::pair<WPARAM, wchar_t> keyOf(std::string_view key)
    {
        if (key == "Space")
            return {VK_SPACE, L' '};
        if (key == "Return")
            return {VK_RETURN, L'\r'};
        if (key == "Tab")
            return {VK_TAB, L'\t'};
        if (key == "Left")
            return {VK_LEFT, 0};
        if (key == "Right")
            return {VK_RIGHT, 0};
        if (key == "Up")
            return {VK_UP, 0};
        if (key == "Down")
            return {VK_DOWN, 0};
        return {VK_ESCAPE, 0x1b};
    }

    win32::Win32WindowSystem system_;
    WindowSet windows_;
    int runsEnded_ = 0;
};

} // namespace

std::unique_ptr<Driver> newRun() { return std::make_unique<Win32Driver>(); }

} // namespace korvello::behaviour

namespace {

// The keys this binding catches on their way to a control: Tab in the
// message loop for any control, Return on a desktop button, the arrows on a
// tab strip, Space and Return on a clickable picture box. Each case is a
// fresh run with the welcome panel up; the check is what the user sees.
int failedKeys()
{
    using korvello::behaviour::Driver;
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> presses; // control, key
        bool (*holds)(Driver&);
    };
    const std::vector<Case> cases{
        {"Tab leaves the lesson tabs for the page tabs", {{"Form1/SSTab1", "Tab"}},
         [](Driver& d) { return d.focus() == "Form1/SSTab2"; }},
        {"Tab from a button goes on by the keyboard order", {{"Form1/Command11", "Tab"}},
         [](Driver& d) { return d.focus() == "Form1/Picture9"; }},
        {"Return presses a button", {{"Form1/Command11", "Return"}},
         [](Driver& d) { return !d.visible("Form1/Picture8"); }},
        {"Space presses a button", {{"Form1/Command11", "Space"}},
         [](Driver& d) { return !d.visible("Form1/Picture8"); }},
        {"Right on the lesson tabs turns to the next lesson", {{"Form1/SSTab1", "Right"}},
         [](Driver& d) { return d.visible("Form1/Label11") && !d.visible("Form1/Picture8"); }},
        {"Left on the first lesson tab stays", {{"Form1/SSTab1", "Left"}},
         [](Driver& d) { return d.visible("Form1/Picture8"); }},
        {"Down on the page tabs turns the page", {{"Form1/Command11", "Return"}, {"Form1/SSTab2", "Down"}},
         [](Driver& d) { return d.visible("Form1/Picture3") && !d.visible("Form1/Picture1"); }},
        {"Return on the sponsorship banner opens the page", {{"Form1/Picture9", "Return"}},
         [](Driver& d) { return d.visible("Form3") && !d.visible("Form1"); }},
    };
    int failed = 0;
    for (const Case& test : cases) {
        const auto driver = korvello::behaviour::newRun();
        driver->start();
        driver->tick("Form2/Timer1");
        driver->betweenEvents();
        for (const auto& [control, key] : test.presses) {
            driver->press(control, key);
            driver->betweenEvents();
        }
        if (!test.holds(*driver)) {
            ++failed;
            std::printf("FAIL: %s (focus on \"%s\")\n", test.name, driver->focus().c_str());
        }
    }
    std::printf("keys: %d failed\n", failed);
    return failed;
}

} // namespace

int main()
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const int failed = korvello::behaviour::runBehaviourTables() + failedKeys();
    return failed == 0 ? 0 : 1;
}
