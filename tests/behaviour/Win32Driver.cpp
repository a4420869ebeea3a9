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
#include <optional>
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
        if (const auto at = screenPoint(where))
            pressAndRelease(where, *at, false);
    }

    // The second press reaches whatever is drawn at the point once the
    // first click has been handled, as the desktop delivers it: a double-
    // click message where both presses hit one window that asks for them.
    void doubleClick(std::string_view where) override
    {
        const auto at = screenPoint(where);
        if (!at)
            return;
        const HWND first = pressAndRelease(where, *at, false);
        betweenEvents();
        pressAndRelease(where, *at, hitAt(where, *at) == first);
    }

    void press(std::string_view where, std::string_view key) override
    {
        const Path path(where);
        Win32Window* window = find(path.form);
        HWND target = window ? window->controlHandle(path.control) : nullptr;
        if (!target)
            return;
        SetFocus(target);
        const Key pressed = keyOf(key);
        // Bit 24: the keypad's Enter, beside the main Return.
        const LPARAM flags = 1 | (pressed.keypad ? (1u << 24) : 0);
        post(target, WM_KEYDOWN, pressed.virtualKey, flags);
        if (pressed.character)
            post(target, WM_CHAR, pressed.character, flags);
        post(target, WM_KEYUP, pressed.virtualKey, flags | (1u << 30) | (1u << 31));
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

    struct Key {
        WPARAM virtualKey;
        wchar_t character;
        bool keypad = false;
    };
    static Key keyOf(std::string_view key)
    {
        if (key == "Space")
            return {VK_SPACE, L' '};
        if (key == "Return")
            return {VK_RETURN, L'\r'};
        if (key == "Enter")
            return {VK_RETURN, L'\r', true};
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

    // Screen pixels: the middle of a control, of a tab as drawn, or of the
    // part of a control that lies over another ("over Command1").
    std::optional<POINT> screenPoint(std::string_view where)
    {
        const Path path(where);
        Win32Window* window = find(path.form);
        HWND target = window ? window->controlHandle(path.control) : nullptr;
        if (!target)
            return std::nullopt;
        RECT area;
        GetWindowRect(target, &area);
        if (path.rest.starts_with("tab ")) {
            POINT point = window->tabCentre(path.control, path.number());
            ClientToScreen(target, &point);
            return point;
        }
        if (path.rest.starts_with("over ")) {
            HWND under = window->controlHandle(path.rest.substr(5));
            RECT below;
            if (!under || !GetWindowRect(under, &below) || !IntersectRect(&area, &area, &below))
                return std::nullopt;
        }
        return POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    }

    // The deepest shown window under the screen point, the topmost of
    // siblings (the welcome panel over the lesson tabs), as a mouse finds it.
    HWND hitAt(std::string_view where, POINT screen)
    {
        Win32Window* window = find(Path(where).form);
        HWND hit = window ? window->handle() : nullptr;
        while (hit) {
            POINT local = screen;
            ScreenToClient(hit, &local);
            HWND child = ChildWindowFromPointEx(hit, local, CWP_SKIPINVISIBLE);
            if (!child || child == hit)
                break;
            hit = child;
        }
        return hit;
    }

    // A press and release on whatever the point shows in the path's window;
    // which window it was.
    HWND pressAndRelease(std::string_view where, POINT screen, bool asDoubleClick)
    {
        HWND hit = hitAt(where, screen);
        if (!hit)
            return nullptr;
        POINT local = screen;
        ScreenToClient(hit, &local);
        const LPARAM at = MAKELPARAM(local.x, local.y);
        const bool doubleClicks = (GetClassLongPtrW(hit, GCL_STYLE) & CS_DBLCLKS) != 0;
        post(hit, asDoubleClick && doubleClicks ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, at);
        post(hit, WM_LBUTTONUP, 0, at);
        return hit;
    }

    win32::Win32WindowSystem system_;
    WindowSet windows_;
    int runsEnded_ = 0;
};

} // namespace

std::unique_ptr<Driver> newRun() { return std::make_unique<Win32Driver>(); }

} // namespace korvello::behaviour

int main()
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    return korvello::behaviour::runBehaviourTables() == 0 ? 0 : 1;
}
