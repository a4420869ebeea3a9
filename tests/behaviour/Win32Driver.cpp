// The behaviour tables against the Win32 binding: real window messages to
// the real windows, as the desktop sends them (presses, moves and releases
// where a control or tab is drawn, keys with the repeat bit of a held key,
// the timer's WM_TIMER, WM_CLOSE), each handled by the binding's own window
// procedure through the message loop; the pointer's shape is what the
// window sets on WM_SETCURSOR.

#include "Driver.h"
#include "DrawnPlace.h"
#include "Path.h"

#include "flow/Windows.h"
#include "forms/Forms.h"
#include "model/Scale.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Window.h"
#include "platform/win32/Win32WindowSystem.h"

#include <windows.h>

#include <map>
#include <string>

namespace korvello::behaviour {

namespace {

using win32::Win32Window;

[[noreturn]] void fail(const std::string& what) { throw DriverFault(what); }

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) { PostMessageW(window, message, wParam, lParam); }

// lParam bits of a key message: the repeat count 1; 24, the keypad's Enter;
// 30, the key was down before (a held key's repeat, and every release); 31,
// the key goes up.
constexpr LPARAM kKeypad = 1 << 24;
constexpr LPARAM kWasDown = 1 << 30;
constexpr LPARAM kGoesUp = LPARAM(1u << 31);

struct KeyStroke {
    WPARAM virtualKey;
    LPARAM flags = 1;
    bool shift = false;
};

const std::map<std::string_view, KeyStroke> kKeys{
    {"Space", {VK_SPACE}},      {"Return", {VK_RETURN}},       {"Enter", {VK_RETURN, 1 | kKeypad}},
    {"Tab", {VK_TAB}},          {"Shift+Tab", {VK_TAB, 1, true}}, {"Left", {VK_LEFT}},
    {"Right", {VK_RIGHT}},      {"Up", {VK_UP}},               {"Down", {VK_DOWN}},
    {"Escape", {VK_ESCAPE}},
};

class Win32Driver final : public Driver {
public:
    Win32Driver() : windows_(forms::kProject, system_, [this] { ++runsEnded_; })
    {
        // The desktop's own pointer rests in the screen's corner, off every
        // window, so that no real move or leave of it comes between the
        // table's messages.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    }

    ~Win32Driver() override { betweenEvents(); }

    void start() override { windows_.start(); }

    void tick(std::string_view where) override
    {
        const Path path(where);
        Win32Window& window = existing(path.form);
        const ControlDesc& timer = describedControl(window.form(), path.control, where);
        if (timer.kind() != Kind::Timer || model(path.form).timerInterval(timer.name) <= 0)
            fail("no running timer " + std::string(where));
        const int number = int(&timer - window.form().controls.data()) + 1;
        post(window.handle(), WM_TIMER, Win32Window::timerId(number), 0);
    }

    void click(std::string_view where) override { presses(where, 1); }
    // The second press lands where the first did, on whatever is drawn
    // there by then, as the desktop's plain WM_LBUTTONDOWN: the binding's
    // window asks for no double-click messages; the core counts them.
    void doubleClick(std::string_view where) override { presses(where, 2); }
    void tripleClick(std::string_view where) override { presses(where, 3); }

    void hover(std::string_view where) override
    {
        Win32Window& window = shown(where);
        post(window.handle(), WM_MOUSEMOVE, 0, drawnAt(window, where));
        hovered_ = window.handle();
    }

    void drag(std::string_view from, std::string_view to) override
    {
        Win32Window& window = shown(from);
        const LPARAM start = drawnAt(window, from);
        const LPARAM end = drawnAt(existing(Path(to).form), to);
        post(window.handle(), WM_LBUTTONDOWN, MK_LBUTTON, start);
        post(window.handle(), WM_MOUSEMOVE, MK_LBUTTON, end);
        post(window.handle(), WM_LBUTTONUP, 0, end);
        hovered_ = window.handle();
    }

    // To the window, which has the keyboard, as the desktop sends a key
    // held for `repeats` repeats: Shift, where asked, down around it.
    void key(std::string_view form, std::string_view name, int repeats) override
    {
        const auto named = kKeys.find(name);
        if (named == kKeys.end())
            fail("no key named \"" + std::string(name) + "\"");
        const KeyStroke stroke = named->second;
        HWND target = existing(form).handle();
        if (stroke.shift)
            post(target, WM_KEYDOWN, VK_SHIFT, 1);
        post(target, WM_KEYDOWN, stroke.virtualKey, stroke.flags);
        for (int i = 0; i < repeats; ++i)
            post(target, WM_KEYDOWN, stroke.virtualKey, stroke.flags | kWasDown);
        post(target, WM_KEYUP, stroke.virtualKey, stroke.flags | kWasDown | kGoesUp);
        if (!stroke.shift)
            return;
        post(target, WM_KEYUP, VK_SHIFT, 1 | kWasDown | kGoesUp);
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
            win32::Win32WindowSystem::dispatch(message);
    }

    bool exists(std::string_view form) override
    {
        Win32Window* window = find(form);
        return window && IsWindow(window->handle());
    }

    // The window as the desktop shows it; a control as the core draws it,
    // with every container.
    bool visible(std::string_view where) override
    {
        const Path path(where);
        Win32Window* window = find(path.form);
        if (!window || !IsWindow(window->handle()) || !IsWindowVisible(window->handle()))
            return false;
        return path.control.empty() ||
               isShown(window->form(), model(path.form), describedControl(window->form(), path.control, where).name);
    }

    // A window's title as the desktop has it; a caption as described; a
    // status bar panel's text as the core writes it.
    std::string text(std::string_view where) override
    {
        const Path path(where);
        Win32Window& window = existing(path.form);
        if (path.control.empty()) {
            wchar_t title[256] = {};
            GetWindowTextW(window.handle(), title, 256);
            return win32::utf8(title);
        }
        const ControlDesc& shown = describedControl(window.form(), path.control, where);
        if (const auto* bar = shown.as<StatusBar>()) {
            const int panel = path.numberAfter("panel ");
            if (panel < 1 || panel > int(bar->panels.size()))
                fail("no panel at " + std::string(where));
            return model(path.form).panelText(shown, panel - 1);
        }
        if (!path.rest.empty())
            fail("no text at " + std::string(where));
        if (const auto* button = shown.as<CommandButton>())
            return std::string(button->caption);
        if (const auto* label = shown.as<Label>())
            return std::string(label->caption);
        fail("no text at " + std::string(where));
    }

    // The control the core gives the keyboard in the window the desktop
    // gives it to.
    std::string focus() override
    {
        Win32Window* window = Win32Window::of(GetFocus());
        const ControlDesc* focused = window ? model(window->form().name).focused() : nullptr;
        return focused ? std::string(window->form().name) + "/" + std::string(focused->name) : std::string();
    }

    // What the window the pointer was last moved over sets as the desktop
    // asks it, the pointer being over its client area.
    std::string cursor() override
    {
        HWND window = Win32Window::of(hovered_) ? hovered_ : GetFocus();
        if (!Win32Window::of(window))
            fail("no window under the pointer");
        SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor() == LoadCursorW(nullptr, IDC_HAND) ? "Hand" : "Arrow";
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
    Win32Window& shown(std::string_view where)
    {
        Win32Window& window = existing(Path(where).form);
        if (!IsWindowVisible(window.handle()))
            fail("nothing shown at " + std::string(where) + ": its window is hidden");
        return window;
    }
    WindowModel& model(std::string_view form)
    {
        existing(form);
        return *windows_.window(form);
    }

    // A mouse message's lParam: the client area's device pixel where the
    // path is drawn, at the window's scale.
    static LPARAM drawnAt(Win32Window& window, std::string_view where)
    {
        const Point at = behaviour::drawnAt(window.form(), where);
        const Scale scale(window.dpi());
        return MAKELPARAM(scale.px(at.x), scale.px(at.y));
    }

    // Each press and release handled before the next comes, while the
    // window is shown.
    void presses(std::string_view where, int count)
    {
        const LPARAM at = drawnAt(shown(where), where);
        for (int i = 0; i < count; ++i) {
            Win32Window* window = find(Path(where).form);
            if (!window || !IsWindowVisible(window->handle()))
                return;
            post(window->handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
            post(window->handle(), WM_LBUTTONUP, 0, at);
            hovered_ = window->handle();
            betweenEvents();
        }
    }

    win32::Win32WindowSystem system_;
    WindowSet windows_;
    HWND hovered_ = nullptr;
    int runsEnded_ = 0;
};

} // namespace

std::unique_ptr<Driver> newRun() { return std::make_unique<Win32Driver>(); }

} // namespace korvello::behaviour

int main() { return korvello::behaviour::runBehaviourTables() == 0 ? 0 : 1; }
