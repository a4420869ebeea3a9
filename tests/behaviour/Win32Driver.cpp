// The behaviour tables against the Win32 binding: real messages to the real
// windows, the same ones the desktop sends (a click where a control or tab
// is drawn, the timer's WM_TIMER, keys to the focused control, WM_CLOSE),
// each handled by the binding's own message loop.

#include "Driver.h"
#include "Path.h"

#include "flow/Windows.h"
#include "forms/Forms.h"
#include "model/Rules.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Window.h"
#include "platform/win32/Win32WindowSystem.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace korvello::behaviour {

namespace {

using win32::Win32Window;

[[noreturn]] void fail(const std::string& what) { throw DriverFault(what); }

class Win32Driver final : public Driver {
public:
    Win32Driver() : windows_(forms::kProject, system_, [this] { ++runsEnded_; }) {}

    ~Win32Driver() override { betweenEvents(); }

    void start() override { windows_.start(); }

    void tick(std::string_view timer) override
    {
        const Path path(timer);
        Win32Window& window = existing(path.form);
        if (control(window, path.control, timer).kind() != Kind::Timer)
            fail("no timer " + std::string(timer));
        post(window.handle(), WM_TIMER, window.timerId(path.control), 0);
    }

    void click(std::string_view where) override { pressAndRelease(where, screenPoint(where), false); }

    // The second press reaches whatever is drawn at the point once the
    // first click has been handled, as the desktop delivers it: a double-
    // click message where both presses hit one window that asks for them.
    void doubleClick(std::string_view where) override
    {
        const POINT at = screenPoint(where);
        const HWND first = pressAndRelease(where, at, false);
        betweenEvents();
        pressAndRelease(where, at, hitAt(where, at) == first);
    }

    // The third press goes as a plain press, as the desktop sends it after a
    // double-click; the binding's own count of presses, by their time and
    // place, decides that it is no double-click's second.
    void tripleClick(std::string_view where) override
    {
        const POINT at = screenPoint(where);
        doubleClick(where);
        betweenEvents();
        pressAndRelease(where, at, false);
    }

    void press(std::string_view where, std::string_view key) override
    {
        const Key pressed = keyOf(key);
        const Path path(where);
        Win32Window& window = existing(path.form);
        control(window, path.control, where);
        HWND target = window.controlHandle(path.control);
        if (!target)
            fail("no control with a window of its own at " + std::string(where));
        SetFocus(target);
        // Bit 24: the keypad's Enter, beside the main Return.
        const LPARAM flags = 1 | (pressed.keypad ? (1u << 24) : 0);
        if (pressed.shift)
            post(target, WM_KEYDOWN, VK_SHIFT, 1);
        post(target, WM_KEYDOWN, pressed.virtualKey, flags);
        if (pressed.character)
            post(target, WM_CHAR, pressed.character, flags);
        post(target, WM_KEYUP, pressed.virtualKey, flags | (1u << 30) | (1u << 31));
        if (!pressed.shift)
            return;
        post(target, WM_KEYUP, VK_SHIFT, 1 | (1u << 30) | (1u << 31));
        // Posted keys leave the keyboard's state as it was; the desktop's
        // own would hold Shift down while the window reads them.
        BYTE keys[256];
        GetKeyboardState(keys);
        const BYTE shift = keys[VK_SHIFT];
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
        betweenEvents();
        keys[VK_SHIFT] = shift;
        SetKeyboardState(keys);
    }

    void closeByDesktop(std::string_view form) override { post(existing(form).handle(), WM_CLOSE, 0, 0); }

    void destroyOutside(std::string_view form) override { DestroyWindow(existing(form).handle()); }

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
        const ControlDesc& shown = control(*window, path.control, where);
        if (HWND handle = window->controlHandle(path.control))
            return IsWindowVisible(handle);
        // A label or an image, drawn by its container: as the binding was
        // told, in a container shown with all of its own.
        const HWND container = window->controlHandle(shown.in);
        return window->controlShown(path.control) && IsWindowVisible(container ? container : window->handle());
    }

    std::string text(std::string_view where) override
    {
        const Path path(where);
        Win32Window& window = existing(path.form);
        if (path.control.empty()) {
            wchar_t title[256] = {};
            GetWindowTextW(window.handle(), title, 256);
            return win32::utf8(title);
        }
        const ControlDesc& shown = control(window, path.control, where);
        if (const auto* bar = shown.as<StatusBar>()) {
            const int panel = path.numberAfter("panel ");
            if (panel < 1 || panel > int(bar->panels.size()))
                fail("no panel at " + std::string(where));
            return window.panelText(path.control, panel - 1);
        }
        if (!path.rest.empty())
            fail("no text at " + std::string(where));
        return window.caption(path.control);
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
    // The form's live window; null while it does not exist.
    Win32Window* find(std::string_view form)
    {
        if (!findForm(forms::kProject, form))
            fail("no form " + std::string(form));
        return dynamic_cast<Win32Window*>(windows_.native(form));
    }
    Win32Window& existing(std::string_view form)
    {
        Win32Window* window = find(form);
        if (!window || !IsWindow(window->handle()))
            fail("no window " + std::string(form));
        return *window;
    }
    static const ControlDesc& control(const Win32Window& window, std::string_view name, std::string_view where)
    {
        const ControlDesc* found = findControl(window.form(), name);
        if (!found)
            fail("no control at " + std::string(where));
        return *found;
    }

    static void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        PostMessageW(window, message, wParam, lParam);
    }

    struct Key {
        WPARAM virtualKey;
        wchar_t character;
        bool keypad = false;
        bool shift = false;
    };
    static Key keyOf(std::string_view key)
    {
        static const std::map<std::string_view, Key> kKeys{
            {"Space", {VK_SPACE, L' '}},
            {"Return", {VK_RETURN, L'\r'}},
            {"Enter", {VK_RETURN, L'\r', true}},
            {"Tab", {VK_TAB, L'\t'}},
            {"Shift+Tab", {VK_TAB, L'\t', false, true}},
            {"Left", {VK_LEFT, 0}},
            {"Right", {VK_RIGHT, 0}},
            {"Up", {VK_UP, 0}},
            {"Down", {VK_DOWN, 0}},
            {"Escape", {VK_ESCAPE, 0x1b}},
        };
        const auto named = kKeys.find(key);
        if (named == kKeys.end())
            fail("no key named \"" + std::string(key) + "\"");
        return named->second;
    }

    // Screen pixels: the middle of a control, of a tab as drawn, or of the
    // part of a control that lies over another ("over Command1").
    POINT screenPoint(std::string_view where)
    {
        const Path path(where);
        Win32Window& window = existing(path.form);
        if (!IsWindowVisible(window.handle()))
            fail("nothing shown at " + std::string(where) + ": its window is hidden");
        const ControlDesc& target = control(window, path.control, where);
        HWND handle = window.controlHandle(path.control);
        if (!handle)
            fail("no control with a window of its own at " + std::string(where));
        RECT area;
        GetWindowRect(handle, &area);
        if (const auto* tabs = target.as<TabbedContainer>(); tabs && !path.rest.empty()) {
            const int tab = path.numberAfter("tab ");
            if (tab < 0 || tab >= tabs->tabs)
                fail("no tab at " + std::string(where));
            POINT point = window.tabCentre(path.control, tab);
            ClientToScreen(handle, &point);
            return point;
        }
        if (path.rest.starts_with("over ")) {
            const std::string_view beneath = path.rest.substr(5);
            control(window, beneath, where);
            HWND under = window.controlHandle(beneath);
            RECT below;
            if (!under || !GetWindowRect(under, &below) || !IntersectRect(&area, &area, &below))
                fail("nothing drawn at " + std::string(where));
        } else if (!path.rest.empty()) {
            fail("no such part: " + std::string(where));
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
