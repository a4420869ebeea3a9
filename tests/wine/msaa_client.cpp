// A screen reader's client over MSAA, as tst_windows_accessibility.sh uses
// it: the shown top-level window with the given title, its client area's
// object and every object below it, one line each, indented by depth:
//
//   role "name" [states] action=Press value="..." description="..." @left,top widthxheight
//
// (screen pixels). With a NAME it then does the default action of the first
// object of that name that has one, and says so; with --tab it then presses
// Tab on the keyboard. With --focused it reads from the object that has the
// keyboard in that window (the client area's accFocus), where a screen
// reader starts when the focus moves. With --focus-told it listens, from
// before the press on, as a screen reader does, for the focus events of the
// window's program (SetWinEventHook, out of context), and prints each told
// object as "focus told: " and its line, until one lies inside a client
// area, for up to 10 s.
//
//   msaa_client.exe TITLE [NAME | --tab | --focused] [--focus-told]
//
// Exit status: 0 done; 2 no such window, or no focus; 3 the window gives no
// object; 4 nothing of that name to press; 5 no focus event told.

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Some mingw-w64 import libraries carry a wrong IID_IAccessible.
constexpr IID kAccessibleInterface = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

void print(const std::wstring& text)
{
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), utf8.data(), bytes, nullptr, nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

struct Found {
    const wchar_t* title;
    HWND window = nullptr;
};

BOOL CALLBACK matchTitle(HWND window, LPARAM data)
{
    auto* found = reinterpret_cast<Found*>(data);
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    if (IsWindowVisible(window) && std::wstring(text) == found->title) {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

std::wstring taken(BSTR text)
{
    std::wstring copy = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return copy;
}

std::wstring roleText(long role)
{
    wchar_t text[128] = {};
    GetRoleTextW(DWORD(role), text, 128);
    return text;
}

std::wstring stateText(long state)
{
    std::wstring words;
    for (int bit = 0; bit < 31; ++bit)
        if (state & (1L << bit)) {
            wchar_t text[128] = {};
            GetStateTextW(DWORD(1L << bit), text, 128);
            words += (words.empty() ? L"" : L",") + std::wstring(text);
        }
    return words;
}

// One object (`child` of `object`): its line, its name and its default
// action.
struct Described {
    std::wstring line;
    std::wstring name;
    std::wstring action;
};

Described describe(IAccessible* object, VARIANT child)
{
    BSTR text = nullptr;
    object->get_accName(child, &text);
    const std::wstring name = taken(text);
    text = nullptr;
    object->get_accValue(child, &text);
    const std::wstring value = taken(text);
    text = nullptr;
    object->get_accDescription(child, &text);
    const std::wstring description = taken(text);
    text = nullptr;
    object->get_accDefaultAction(child, &text);
    const std::wstring action = taken(text);
    VARIANT role, state;
    VariantInit(&role);
    VariantInit(&state);
    object->get_accRole(child, &role);
    object->get_accState(child, &state);
    long left = 0, top = 0, width = 0, height = 0;
    object->accLocation(&left, &top, &width, &height, child);

    std::wstring line = (role.vt == VT_I4 ? roleText(role.lVal) : L"?") + L" \"" + name + L"\"";
    line += L" [" + (state.vt == VT_I4 ? stateText(state.lVal) : L"") + L"]";
    if (!action.empty())
        line += L" action=" + action;
    if (!value.empty())
        line += L" value=\"" + value + L"\"";
    if (!description.empty())
        line += L" description=\"" + description + L"\"";
    line += L" @" + std::to_wstring(left) + L"," + std::to_wstring(top) + L" " + std::to_wstring(width) + L"x" +
            std::to_wstring(height);
    return {line, name, action};
}

// The line of the object an object names as its parent; empty for none.
std::wstring parentLine(IAccessible* object)
{
    IDispatch* dispatch = nullptr;
    if (FAILED(object->get_accParent(&dispatch)) || !dispatch)
        return {};
    IAccessible* parent = nullptr;
    const HRESULT asked = dispatch->QueryInterface(kAccessibleInterface, reinterpret_cast<void**>(&parent));
    dispatch->Release();
    if (FAILED(asked) || !parent)
        return {};
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const std::wstring line = describe(parent, self).line;
    parent->Release();
    return line;
}

// Prints one object (`child` of `object`), then the objects below it; does
// the default action of the first of them named `press`, once. An object
// whose parent is not the one it was reached from (`above`, the line of
// the object above it) says so: "parent told: ...".
void walk(IAccessible* object, VARIANT child, int depth, const std::wstring& press, bool& pressed,
          const std::wstring& above = {})
{
    const Described described = describe(object, child);
    std::wstring line = described.line;
    if (!above.empty() && child.vt == VT_I4 && child.lVal == CHILDID_SELF)
        if (const std::wstring told = parentLine(object); told != above)
            line += L" parent told: " + told;
    print(std::wstring(std::size_t(depth) * 2, L' ') + line + L"\n");

    if (!pressed && !press.empty() && described.name == press && !described.action.empty()) {
        pressed = true;
        const HRESULT done = object->accDoDefaultAction(child);
        print(L"pressed \"" + described.name + L"\": " + (SUCCEEDED(done) ? L"ok" : L"refused") + L"\n");
    }

    // A simple element (a child number) has no objects below it.
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
        return;
    long count = 0;
    object->get_accChildCount(&count);
    if (count <= 0)
        return;
    VARIANT* children = new VARIANT[std::size_t(count)];
    long got = 0;
    if (SUCCEEDED(AccessibleChildren(object, 0, count, children, &got)))
        for (long i = 0; i < got; ++i) {
            if (children[i].vt == VT_DISPATCH && children[i].pdispVal) {
                IAccessible* inner = nullptr;
                if (SUCCEEDED(children[i].pdispVal->QueryInterface(kAccessibleInterface,
                                                                    reinterpret_cast<void**>(&inner)))) {
                    VARIANT self;
                    VariantInit(&self);
                    self.vt = VT_I4;
                    self.lVal = CHILDID_SELF;
                    walk(inner, self, depth + 1, press, pressed, described.line);
                    inner->Release();
                }
            } else if (children[i].vt == VT_I4) {
                walk(object, children[i], depth + 1, press, pressed);
            }
            VariantClear(&children[i]);
        }
    delete[] children;
}

// The focus events of the window's program, as a screen reader hears them,
// in the order told: each is read once the hook has returned, since reading
// an object over COM lets the next events in meanwhile.
struct FocusEvent {
    HWND window;
    LONG object;
    LONG child;
};
std::vector<FocusEvent> told;

void CALLBACK focusTold(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (object == OBJID_CLIENT)
        told.push_back({window, object, child});
}

// Handles messages, through which out-of-context events arrive, and prints
// each told object's line, until one lies inside a client area or 10 s have
// passed.
bool untilFocusToldInside()
{
    const DWORD deadline = GetTickCount() + 10000;
    for (DWORD now = GetTickCount(); now < deadline; now = GetTickCount()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, deadline - now, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        while (!told.empty()) {
            const FocusEvent event = told.front();
            told.erase(told.begin());
            IAccessible* object = nullptr;
            VARIANT id;
            VariantInit(&id);
            if (FAILED(AccessibleObjectFromEvent(event.window, DWORD(event.object), DWORD(event.child), &object, &id)) ||
                !object)
                continue;
            print(L"focus told: " + describe(object, id).line + L"\n");
            object->Release();
            VariantClear(&id);
            if (event.child != CHILDID_SELF)
                return true;
        }
    }
    return false;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fputs("usage: msaa_client.exe TITLE [NAME | --tab | --focused] [--focus-told]\n", stderr);
        return 1;
    }
    _setmode(_fileno(stdout), _O_BINARY);
    Found found{argv[1]};
    EnumWindows(matchTitle, reinterpret_cast<LPARAM>(&found));
    if (!found.window) {
        print(L"no shown window \"" + std::wstring(argv[1]) + L"\"\n");
        return 2;
    }
    std::wstring press = argc > 2 ? argv[2] : L"";
    const bool focused = press == L"--focused";
    const bool tab = press == L"--tab";
    const bool listen = std::wstring(argv[argc - 1]) == L"--focus-told";
    if (focused || tab || press == L"--focus-told")
        press.clear();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* client = nullptr;
    if (FAILED(AccessibleObjectFromWindow(found.window, DWORD(OBJID_CLIENT), kAccessibleInterface,
                                          reinterpret_cast<void**>(&client))) ||
        !client) {
        print(L"no object for the client area\n");
        return 3;
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    // The object with the keyboard: another object, or one of the client's
    // simple elements, or the client itself.
    IAccessible* start = client;
    VARIANT child = self;
    if (focused) {
        VARIANT focus;
        VariantInit(&focus);
        client->get_accFocus(&focus);
        if (focus.vt == VT_DISPATCH && focus.pdispVal) {
            focus.pdispVal->QueryInterface(kAccessibleInterface, reinterpret_cast<void**>(&start));
            VariantClear(&focus);
        } else if (focus.vt == VT_I4) {
            child = focus;
        } else {
            start = nullptr;
        }
        if (!start) {
            print(L"no focus\n");
            return 2;
        }
    }
    HWINEVENTHOOK hook = nullptr;
    if (listen) {
        DWORD process = 0;
        GetWindowThreadProcessId(found.window, &process);
        hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, focusTold, process, 0,
                               WINEVENT_OUTOFCONTEXT);
    }
    bool pressed = false;
    walk(start, child, 0, press, pressed);
    if (start != client)
        start->Release();
    client->Release();
    if (tab) {
        INPUT keys[2] = {};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[1].ki.wVk = VK_TAB;
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        pressed = SendInput(2, keys, sizeof(INPUT)) == 2;
    }
    const bool told = listen && (pressed || press.empty()) && untilFocusToldInside();
    if (hook)
        UnhookWinEvent(hook);
    std::fflush(stdout);
    CoUninitialize();
    if ((!press.empty() || tab) && !pressed)
        return 4;
    return listen && !told ? 5 : 0;
}
