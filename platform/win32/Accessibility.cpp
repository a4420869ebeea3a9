// Sections: roles and states; one node as an IAccessible; the bridge.

#include "platform/win32/Accessibility.h"

#include "model/Scale.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Window.h"
#include "platform/win32/Win32WindowSystem.h"

#include <oleacc.h>

#include <atomic>
#include <utility>

namespace korvello::win32 {

namespace {

// Some mingw-w64 import libraries carry a wrong IID_IAccessible; this is
// the interface's own.
constexpr IID kAccessibleInterface = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// --- Roles and states -------------------------------------------------------------

long roleOf(AccessibleRole role)
{
    // Pane leaves the switch and shares the final return with any value that has no case here, so
    // a role added to the enum but not to this list is reported as a pane.
    switch (role) {
    case AccessibleRole::Window: return ROLE_SYSTEM_CLIENT;
    case AccessibleRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::PageTabList: return ROLE_SYSTEM_PAGETABLIST;
    case AccessibleRole::PageTab: return ROLE_SYSTEM_PAGETAB;
    case AccessibleRole::StaticText: return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::Graphic: return ROLE_SYSTEM_GRAPHIC;
    case AccessibleRole::StatusBar: return ROLE_SYSTEM_STATUSBAR;
    case AccessibleRole::Pane: break;
    }
    return ROLE_SYSTEM_PANE;
}

// A text for the client, or S_FALSE and none when there is no text.
HRESULT give(std::string_view text, BSTR* out)
{
    // The string is allocated for the client, which frees it as COM asks. An empty text allocates
    // nothing: the client gets a null string with S_FALSE, which get_accValue and get_accHelp use
    // by passing {}.
    if (!out)
        return E_INVALIDARG;
    *out = text.empty() ? nullptr : SysAllocString(wide(text).c_str());
    return text.empty() ? S_FALSE : S_OK;
}

// GetFocus answers with the window of the calling thread that has the focus, and it must be this
// very handle: a child window holding the focus does not count.
bool hasKeyboard(const Win32Window& window) { return GetFocus() == window.handle(); }

// --- One node as an IAccessible -----------------------------------------------------

// One node of one window's tree, by its key. Each call reads the tree from
// the live window; once the window is gone, or the node is no longer
// shown, the object answers that it is not connected.
class AccessibleObject final : public IAccessible {
public:
    // Keeps the handle and a copy of the key, not pointers, because a client may hold the object
    // longer than the window or the node lives.
    AccessibleObject(HWND window, std::string key) : window_(window), key_(std::move(key)) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID asked, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (!IsEqualIID(asked, IID_IUnknown) && !IsEqualIID(asked, IID_IDispatch) &&
            !IsEqualIID(asked, kAccessibleInterface)) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<IAccessible*>(this);
        // The pointer handed out is a new reference that the client must release, so it is counted
        // before the call returns.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is copied out first because `references_` is gone once the object has deleted
        // itself.
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    // IDispatch: no type information; clients call the methods themselves.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (count)
            *count = 0;
        return count ? S_OK : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible: the tree
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        if (!parent)
            return E_INVALIDARG;
        *parent = nullptr;
        const Found found = find(self());
        if (!found.node)
            return CO_E_OBJNOTCONNECTED;
        // The client area's parent is the window, as the desktop gives it.
        const AccessibleNode* above = accessibleParent(*found.root, key_);
        // Only the tree's top node has nothing above it; its parent comes from the system, with
        // the reference already counted for the client.
        if (!above)
            return AccessibleObjectFromWindow(window_, DWORD(OBJID_WINDOW), IID_IDispatch,
                                              reinterpret_cast<void**>(parent));
        *parent = object(above->key);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        if (!count)
            return E_INVALIDARG;
        const Found found = find(self());
        *count = found.node ? long(found.node->children.size()) : 0;
        return found.node ? S_OK : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override
    {
        if (!dispatch)
            return E_INVALIDARG;
        *dispatch = nullptr;
        const Found found = find(child);
        if (!found.node)
            return E_INVALIDARG;
        *dispatch = object(found.node->key);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* at) override
    {
        if (!at)
            return E_INVALIDARG;
        VariantInit(at);
        const Found found = find(self());
        if (!found.node)
            return CO_E_OBJNOTCONNECTED;
        // The client asks in screen pixels while the tree is laid out in logical units, so the
        // point is first moved to the client area and only then scaled. Scaling first would scale
        // the window's place on the screen as well.
        POINT point{x, y};
        ScreenToClient(window_, &point);
        const Scale scale(found.window->dpi());
        return answerNode(accessibleAt(*found.node, {scale.logicalAt(point.x), scale.logicalAt(point.y)}),
                          *found.node, at);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        if (!focus)
            return E_INVALIDARG;
        VariantInit(focus);
        const Found found = find(self());
        if (!found.node)
            return CO_E_OBJNOTCONNECTED;
        // The variant was emptied above, so a client that asks while the keyboard is elsewhere
        // gets S_FALSE and VT_EMPTY.
        if (!hasKeyboard(*found.window))
            return S_FALSE;
        // When the search finds no focused node, the object names itself, which answerNode turns
        // into CHILDID_SELF.
        const AccessibleNode* focused = focusedAccessible(*found.node);
        return answerNode(focused ? focused : found.node, *found.node, focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        if (selection)
            VariantInit(selection);
        return S_FALSE;
    }

    // IAccessible: one node's words and states
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        const Found found = find(child);
        return found.node ? give(found.node->name, name) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        // The node is still looked up though no value is ever given: a bad child id gets
        // E_INVALIDARG, a good one a null string and S_FALSE.
        return find(child).node ? give({}, value) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        const Found found = find(child);
        return found.node ? give(found.node->description, description) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        const Found found = find(child);
        if (!role || !found.node)
            return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = roleOf(found.node->role);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        const Found found = find(child);
        if (!state || !found.node)
            return E_INVALIDARG;
        state->vt = VT_I4;
        state->lVal = msaaState(*found.node, hasKeyboard(*found.window));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return give({}, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override
    {
        if (topic)
            *topic = 0;
        return give({}, file);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override { return give({}, shortcut); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        const Found found = find(child);
        return found.node ? give(actionName(found.node->action), action) : E_INVALIDARG;
    }
    // Screen pixels.
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        const Found found = find(child);
        if (!left || !top || !width || !height || !found.node)
            return E_INVALIDARG;
        // The bounds are scaled to device pixels before the origin is added, since the origin is
        // already in screen pixels. With the client area at 100,50 and a node scaled to 20,10, the
        // client is told 120,60.
        const Rect device = Scale(found.window->dpi()).rect(found.node->bounds);
        const Point origin = found.window->clientOrigin();
        *left = origin.x + device.left;
        *top = origin.y + device.top;
        *width = device.width;
        *height = device.height;
        return S_OK;
    }

    // IAccessible: what the client changes
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
    // The press runs once the client's call has returned, as the user's
    // click would, between events: it may hide or destroy this very window.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        const Found found = find(child);
        if (!found.node)
            return E_INVALIDARG;
        if (found.node->action == AccessibleAction::None)
            return DISP_E_MEMBERNOTFOUND;
        // The task takes the handle and a copy of the key, because the pointers in `found` may no
        // longer hold when it runs. The window is looked up again then, and if it is gone the
        // press is dropped. The key is that of the node the child id named, so pressing child 2 of
        // a strip acts on that child and not on the strip.
        found.window->system().betweenEvents([window = window_, key = found.node->key] {
            if (Win32Window* live = Win32Window::of(window))
                live->events().accessibleAction(key);
        });
        return S_OK;
    }

private:
    // The window's tree as the core has it now, and the node asked for in
    // it; null nodes when the window or the node is gone.
    struct Found {
        // Borrowed pointers into the window and its tree, for use within the one call that asked;
        // what must last longer is copied, as accDoDefaultAction does with the key.
        Win32Window* window = nullptr;
        const AccessibleNode* root = nullptr;
        const AccessibleNode* node = nullptr;
    };

    // Lets the methods that have no child argument go through find() as the others do.
    static VARIANT self()
    {
        VARIANT id;
        VariantInit(&id);
        id.vt = VT_I4;
        id.lVal = CHILDID_SELF;
        return id;
    }

    // This node (CHILDID_SELF), its child numbered from 1, or the node of
    // the window with a negative id.
    Found find(const VARIANT& child) const
    {
        Found found{Win32Window::of(window_)};
        if (!found.window)
            return {};
        found.root = &found.window->events().accessibleTree();
        const AccessibleNode* node = findAccessible(*found.root, key_);
        // This object's own node must still be in the tree even when a negative id asks for some
        // other node. An empty variant passes and counts as CHILDID_SELF; any other type but VT_I4
        // is refused.
        if (!node || (child.vt != VT_EMPTY && child.vt != VT_I4))
            return {};
        const long id = child.vt == VT_I4 ? child.lVal : CHILDID_SELF;
        // Positive ids count from 1: with three children, id 3 is children[2], while id 4 matches
        // no branch and leaves the node null. Negative ids are turned back into a key by the
        // bridge and searched for from the root, so they reach nodes outside this one's children.
        if (id == CHILDID_SELF)
            found.node = node;
        else if (id > 0 && id <= long(node->children.size()))
            found.node = &node->children[std::size_t(id - 1)];
        else if (id < 0)
            found.node = findAccessible(*found.root, found.window->accessible().keyOf(id));
        // A failed search gives up the window and root too, so callers need to test only `node`
        // before using any of the three.
        return found.node ? found : Found{};
    }

    // `node` as a VARIANT: this object's own id, another node's object, or
    // nothing (S_FALSE).
    HRESULT answerNode(const AccessibleNode* node, const AccessibleNode& here, VARIANT* out) const
    {
        // Nothing is written in this case, so the caller must have run VariantInit on `out`
        // beforehand.
        if (!node)
            return S_FALSE;
        // Comparing addresses is enough because both pointers come from the same tree within one
        // call.
        if (node == &here) {
            out->vt = VT_I4;
            out->lVal = CHILDID_SELF;
        } else {
            out->vt = VT_DISPATCH;
            out->pdispVal = object(node->key);
        }
        return S_OK;
    }

    // The new object's first reference passes to the client through the out parameter. Objects are
    // not kept or shared, so asking twice for one node gives two objects with the same key.
    IDispatch* object(const std::string& key) const { return new AccessibleObject(window_, key); }

    HWND window_;
    std::string key_;
    // Starts at one for whoever called new, so handing over a fresh object needs no AddRef.
    std::atomic<ULONG> references_{1};
};

} // namespace

long msaaState(const AccessibleNode& node, bool windowHasKeyboard)
{
    // The states add up as flags: a page tab that is focusable, focused and selected in a window
    // with the keyboard gives 0x300006. Without the keyboard only the focused flag drops out,
    // giving 0x300002.
    long state = 0;
    if (node.focusable)
        state |= STATE_SYSTEM_FOCUSABLE;
    if (node.focused && windowHasKeyboard)
        state |= STATE_SYSTEM_FOCUSED;
    if (node.role == AccessibleRole::PageTab)
        state |= STATE_SYSTEM_SELECTABLE;
    if (node.selected)
        state |= STATE_SYSTEM_SELECTED;
    if (node.role == AccessibleRole::StaticText || node.role == AccessibleRole::Graphic)
        state |= STATE_SYSTEM_READONLY;
    return state;
}

// --- The bridge -------------------------------------------------------------------------

LRESULT AccessibleBridge::answer(WPARAM wParam, LPARAM lParam)
{
    // OBJID_CLIENT is a negative 32-bit number, and lParam may carry it with or without its sign
    // extended to 64 bits. Cutting both to a DWORD, 0xFFFFFFFC, makes either form match.
    if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT))
        return DefWindowProcW(window_.handle(), WM_GETOBJECT, wParam, lParam);
    // The object is handed over by COM, which this thread joins the first
    // time a client asks; the program uses COM for nothing else.
    static const HRESULT joined = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The result is kept in a static, so a failure to join is not retried: later requests for the
    // client area are answered with 0 as well.
    if (FAILED(joined))
        return 0;
    // The form's name is the key of the tree's top node, the same one childId() turns into
    // CHILDID_SELF.
    auto* object = new AccessibleObject(window_.handle(), std::string(window_.form().name));
    const LRESULT answer = LresultFromObject(kAccessibleInterface, wParam, object);
    // Gives up the reference that came with new. LresultFromObject takes what references it needs
    // itself, so without this the object would never be deleted.
    object->Release();
    return answer;
}

long AccessibleBridge::childId(const std::string& key)
{
    if (key == window_.form().name)
        return CHILDID_SELF;
    // Ids are given in the order keys are first asked for: -1, then -2, and so on. A known key
    // keeps its id, and nothing is ever taken out, so a node hidden and shown again has the same
    // one. `ids_` and `keys_` must grow together, or keyOf() would name the wrong node.
    const auto [at, added] = ids_.try_emplace(key, -long(keys_.size() + 1));
    if (added)
        keys_.push_back(key);
    return at->second;
}

std::string AccessibleBridge::keyOf(long childId) const
{
    // Undoes childId(): -2 names keys_[1]. Zero, positive ids and ids not yet given out yield an
    // empty key.
    return childId < 0 && -childId <= long(keys_.size()) ? keys_[std::size_t(-childId - 1)] : std::string();
}

void AccessibleBridge::notify(DWORD event, const std::string& key)
{
    // childId() registers the key before the event goes out, so a client that comes back with the
    // id finds it in keyOf().
    NotifyWinEvent(event, window_.handle(), OBJID_CLIENT, childId(key));
}

// Each change as the event a screen reader waits for; a node that says or
// stands otherwise by what changed of it. The keyboard's move is told only
// while the window has it.
void AccessibleBridge::changed(const std::vector<AccessibleChange>& changes)
{
    const AccessibleNode& tree = window_.events().accessibleTree();
    for (const AccessibleChange& change : changes) {
        switch (change.kind) {
        case AccessibleChange::Kind::Added:
            notify(EVENT_OBJECT_SHOW, change.key);
            break;
        case AccessibleChange::Kind::Removed:
            notify(EVENT_OBJECT_HIDE, change.key);
            break;
        case AccessibleChange::Kind::Changed: {
            // The tree is read as it stands after the changes, so a node may be missing from it;
            // then there is nothing to compare and nothing is told.
            const AccessibleNode* node = findAccessible(tree, change.key);
            const auto told = told_.find(change.key);
            if (!node)
                break;
            const bool known = told != told_.end();
            // A node not yet recorded counts as changed in name and state, but not in place, as
            // there are no earlier bounds to compare.
            if (!known || told->second.name != node->name)
                notify(EVENT_OBJECT_NAMECHANGE, change.key);
            // Both sides are computed as if the window had the keyboard, so its coming or going
            // does not pass for a change of the node.
            if (!known || told->second.state != msaaState(*node, true))
                notify(EVENT_OBJECT_STATECHANGE, change.key);
            if (known && told->second.bounds != node->bounds)
                notify(EVENT_OBJECT_LOCATIONCHANGE, change.key);
            break;
        }
        case AccessibleChange::Kind::Focused:
            // A move made while the keyboard is elsewhere is not told here; keyboardArrived()
            // announces the focused node when the window takes the keyboard.
            if (hasKeyboard(window_))
                notify(EVENT_OBJECT_FOCUS, change.key);
            break;
        }
    }
    // Done only after the loop, which compares with the old record. Clearing first drops nodes
    // that have left the tree, so one that returns is treated as new.
    told_.clear();
    remember(tree);
}

void AccessibleBridge::remember(const AccessibleNode& node)
{
    told_[node.key] = {node.name, msaaState(node, true), node.bounds};
    for (const AccessibleNode& child : node.children)
        remember(child);
}

void AccessibleBridge::keyboardArrived()
{
    // The caller vouches that the keyboard is here, as hasKeyboard() is not asked. With no focused
    // node nothing is told.
    if (const AccessibleNode* focused = focusedAccessible(window_.events().accessibleTree()))
        notify(EVENT_OBJECT_FOCUS, focused->key);
}

} // namespace korvello::win32
