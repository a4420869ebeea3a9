// Sections: the live window as the core's tree; one node as an IAccessible;
// the answer to WM_GETOBJECT.

#include "platform/win32/Accessibility.h"

#include "model/AccessibleTree.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Window.h"
#include "platform/win32/Win32WindowSystem.h"

#include <oleacc.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace korvello::win32 {

namespace {

// Some mingw-w64 import libraries carry a wrong IID_IAccessible; this is
// the interface's own.
constexpr IID kAccessibleInterface = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// --- The live window as the core's tree -------------------------------------

AccessibleNode treeOf(const Win32Window& window)
{
    // GetFocus() knows only windows of the calling thread. When the focus lies outside this window
    // and its children, the tree is built with no focused control.
    HWND focus = GetFocus();
    const bool ours = focus && (focus == window.handle() || IsChild(window.handle(), focus));
    return accessibleTree(window.form(),
                          {.states = window,
                           .focused = ours ? window.controlOf(focus) : nullptr,
                           .panelText = [&window](const ControlDesc& bar, int panel) {
                               return window.panelText(bar.name, panel);
                           },
                           .panelNeeds = window.panelNeeds()});
}

// Pane breaks out to the shared return at the end, which would also answer for a role the switch
// does not name.
long roleOf(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Window:
        return ROLE_SYSTEM_CLIENT;
    case AccessibleRole::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::PageTabList:
        return ROLE_SYSTEM_PAGETABLIST;
    case AccessibleRole::PageTab:
        return ROLE_SYSTEM_PAGETAB;
    case AccessibleRole::StaticText:
        return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::Graphic:
        return ROLE_SYSTEM_GRAPHIC;
    case AccessibleRole::StatusBar:
        return ROLE_SYSTEM_STATUSBAR;
    case AccessibleRole::Pane:
        break;
    }
    return ROLE_SYSTEM_PANE;
}

// The flags add up: a focusable, selected page tab without the focus gives FOCUSABLE, SELECTABLE
// and SELECTED together.
long stateOf(const AccessibleNode& node)
{
    long state = 0;
    if (node.focusable)
        state |= STATE_SYSTEM_FOCUSABLE;
    if (node.focused)
        state |= STATE_SYSTEM_FOCUSED;
    if (node.role == AccessibleRole::PageTab)
        state |= STATE_SYSTEM_SELECTABLE;
    if (node.selected)
        state |= STATE_SYSTEM_SELECTED;
    if (node.role == AccessibleRole::StaticText || node.role == AccessibleRole::Graphic)
        state |= STATE_SYSTEM_READONLY;
    return state;
}

// A text for the client, or S_FALSE and none when there is no text.
HRESULT give(std::string_view text, BSTR* out)
{
    // A missing out pointer is an error even when the text is empty. A string handed out belongs
    // to the client, which frees it.
    if (!out)
        return E_INVALIDARG;
    *out = text.empty() ? nullptr : SysAllocString(wide(text).c_str());
    return text.empty() ? S_FALSE : S_OK;
}

// --- One node as an IAccessible ---------------------------------------------

// One node of one window's tree, by its key. Each call reads the tree from
// the live window; once the window is gone, or the node is no longer
// shown, the object answers that it is not connected.
class AccessibleObject final : public IAccessible {
public:
    // The window is held by its handle, not by pointer, because a client may keep the object after
    // the window is destroyed. The system is held by reference and has to outlive the object.
    AccessibleObject(Win32WindowSystem& system, HWND window, std::string key)
        : system_(system), window_(window), key_(std::move(key))
    {
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID asked, void** out) override
    {
        if (!out)
            return E_POINTER;
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all
        // three interfaces.
        if (!IsEqualIID(asked, IID_IUnknown) && !IsEqualIID(asked, IID_IDispatch) &&
            !IsEqualIID(asked, kAccessibleInterface)) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<IAccessible*>(this);
        // The pointer handed out carries a reference of its own, which the client releases.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because the object, and references_ with it, may be gone by
        // the return.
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
        // The path runs root first, so a path of one is the client area itself, and otherwise the
        // parent is the last but one. For window, tab strip, tab, the parent of the tab is the
        // strip.
        const std::optional<Found> found = find(self());
        if (!found)
            return CO_E_OBJNOTCONNECTED;
        // The client area's parent is the window, as the desktop gives it.
        if (found->path.size() < 2)
            return AccessibleObjectFromWindow(window_, OBJID_WINDOW, IID_IDispatch, reinterpret_cast<void**>(parent));
        *parent = object(found->path[found->path.size() - 2]->key);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        if (!count)
            return E_INVALIDARG;
        // Direct children only; get_accChild() takes the numbers from 1 up to this count. A lost
        // node reports 0 along with the error.
        const std::optional<Found> found = find(self());
        *count = found ? long(found->node().children.size()) : 0;
        return found ? S_OK : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override
    {
        if (!dispatch)
            return E_INVALIDARG;
        *dispatch = nullptr;
        // A child is handed out as an object of its own, bound to its key and not to its number,
        // so it still means the same node when its siblings change.
        const std::optional<Found> found = find(child);
        if (!found)
            return E_INVALIDARG;
        *dispatch = object(found->node().key);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* at) override
    {
        if (!at)
            return E_INVALIDARG;
        VariantInit(at);
        const std::optional<Found> found = find(self());
        if (!found)
            return CO_E_OBJNOTCONNECTED;
        // Walks down from this node to the innermost one under the point, given in screen pixels.
        // At each level the last child that contains the point wins: if the second and the fourth
        // both do, the walk goes on into the fourth.
        const AccessibleNode* deepest = nullptr;
        for (const AccessibleNode* node = &found->node(); node;) {
            // This decides for the starting node; a child has already passed the same test when it
            // was picked.
            if (!screenRect(node->bounds).contains({int(x), int(y)}))
                break;
            deepest = node;
            const AccessibleNode* inside = nullptr;
            for (const AccessibleNode& child : node->children)
                if (screenRect(child.bounds).contains({int(x), int(y)}))
                    inside = &child;
            node = inside;
        }
        if (!deepest)
            return S_FALSE;
        // A hit on this node itself is told by CHILDID_SELF, so no second object is made for it.
        if (deepest == &found->node()) {
            at->vt = VT_I4;
            at->lVal = CHILDID_SELF;
        } else {
            at->vt = VT_DISPATCH;
            at->pdispVal = object(deepest->key);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        if (!focus)
            return E_INVALIDARG;
        VariantInit(focus);
        const std::optional<Found> found = find(self());
        if (!found)
            return CO_E_OBJNOTCONNECTED;
        // The search covers this node and what lies below it. Focus elsewhere in the window counts
        // as none here and gives S_FALSE.
        const AccessibleNode* focused = focusedIn(found->node());
        if (!focused)
            return S_FALSE;
        focus->vt = VT_DISPATCH;
        focus->pdispVal = object(focused->key);
        return S_OK;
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
        const std::optional<Found> found = find(child);
        return found ? give(found->node().name, name) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        // No node has a value, yet the child is looked up, so that a wrong child number or a
        // closed window gives an error and not an empty value.
        return find(child) ? give({}, value) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        const std::optional<Found> found = find(child);
        return found ? give(found->node().description, description) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        const std::optional<Found> found = find(child);
        if (!role || !found)
            return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = roleOf(found->node().role);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        const std::optional<Found> found = find(child);
        if (!state || !found)
            return E_INVALIDARG;
        state->vt = VT_I4;
        state->lVal = stateOf(found->node());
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
        // The words come from the same action that accDoDefaultAction() tests before it queues a
        // press.
        const std::optional<Found> found = find(child);
        return found ? give(actionName(found->node().action), action) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        // The four results are written only once everything is known to be there; on an error they
        // stay as the client left them.
        const std::optional<Found> found = find(child);
        if (!left || !top || !width || !height || !found)
            return E_INVALIDARG;
        const Rect place = screenRect(found->node().bounds);
        *left = place.left;
        *top = place.top;
        *width = place.width;
        *height = place.height;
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
        // The node is checked now so that the client hears at once of a missing node or one
        // without an action. What the press itself does later is not reported back.
        const std::optional<Found> found = find(child);
        if (!found)
            return E_INVALIDARG;
        if (found->node().action == AccessibleAction::None)
            return DISP_E_MEMBERNOTFOUND;
        // The task captures the handle and the key by value and not this object, which the client
        // may release before the task runs. The window is then looked up again by its handle.
        system_.betweenEvents([&system = system_, window = window_, key = found->node().key] {
            Win32Window* live = system.windowOf(window);
            if (!live)
                return;
            // The tree is read anew, since the control may have gone since the call. It must stay
            // in this local until press() returns, because the node found is a part of it.
            const AccessibleNode tree = treeOf(*live);
            if (const AccessibleNode* node = findAccessible(tree, key); node && node->control)
                press(*live, *node);
        });
        return S_OK;
    }

private:
    // A node and the nodes above it, root first; the tree they lie in goes
    // with them, where a move leaves it.
    struct Found {
        // The pointers in the path lead into this tree and die with it, so callers copy out the
        // key or the bounds and keep no node beyond the Found.
        std::unique_ptr<const AccessibleNode> tree;
        std::vector<const AccessibleNode*> path;
        // Needs a path that is not empty; find() returns a Found only after pathTo() has put at
        // least one node there.
        const AccessibleNode& node() const { return *path.back(); }
    };

    // Stands in for the child argument in the methods that have none, so that they too go through
    // find().
    static VARIANT self()
    {
        VARIANT id;
        VariantInit(&id);
        id.vt = VT_I4;
        id.lVal = CHILDID_SELF;
        return id;
    }

    // Searches depth first, pushing a node before its children and popping it when the key is not
    // below it. Looking for b under a root with children a and b pushes the root, pushes and pops
    // a, then pushes b. On failure the path is left as it was; if two nodes share a key, the first
    // one met wins.
    static bool pathTo(const AccessibleNode& node, std::string_view key, std::vector<const AccessibleNode*>& path)
    {
        path.push_back(&node);
        if (node.key == key)
            return true;
        for (const AccessibleNode& child : node.children)
            if (pathTo(child, key, path))
                return true;
        path.pop_back();
        return false;
    }

    // A focused node is returned before its children are searched. The result points into the
    // caller's tree.
    static const AccessibleNode* focusedIn(const AccessibleNode& node)
    {
        if (node.focused)
            return &node;
        for (const AccessibleNode& child : node.children)
            if (const AccessibleNode* found = focusedIn(child))
                return found;
        return nullptr;
    }

    // The control must not be null, as both branches dereference it; the queued task checks this
    // first. A switch also passes on which tab was meant.
    static void press(Win32Window& window, const AccessibleNode& node)
    {
        if (node.action == AccessibleAction::Switch)
            window.events().tabChosen(*node.control, node.tab);
        else
            window.events().clicked(*node.control);
    }

    // This node (CHILDID_SELF) or its child numbered from 1; nothing when
    // the window or the node is gone, or there is no such child.
    std::optional<Found> find(const VARIANT& child) const
    {
        Win32Window* live = system_.windowOf(window_);
        // A window found under another handle than the one this object was made for counts as
        // gone.
        if (!live || live->handle() != window_)
            return std::nullopt;
        // The tree is put on the heap before the path is filled, so the addresses in the path hold
        // when the Found is returned.
        Found found{std::make_unique<const AccessibleNode>(treeOf(*live)), {}};
        if (!pathTo(*found.tree, key_, found.path))
            return std::nullopt;
        // An empty variant is taken as the node itself, like CHILDID_SELF.
        if (child.vt == VT_EMPTY || (child.vt == VT_I4 && child.lVal == CHILDID_SELF))
            return found;
        const std::vector<AccessibleNode>& children = found.node().children;
        // With three children, 1 to 3 are accepted, 4 and -1 refused; 0 is CHILDID_SELF and was
        // answered above.
        if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > long(children.size()))
            return std::nullopt;
        // The child goes on the end of the path, so node() now means the child and this node is
        // the entry before it.
        found.path.push_back(&children[std::size_t(child.lVal - 1)]);
        return found;
    }

    // Device pixels on the screen, at the window's scale.
    Rect screenRect(const Rect& bounds) const
    {
        // The client area's corner on the screen is added to the scaled bounds: a corner at (100,
        // 50) and a scaled left and top of 30 and 12 give (130, 62). Without a live window the
        // size is 0 by 0.
        POINT origin{0, 0};
        ClientToScreen(window_, &origin);
        const Win32Window* live = system_.windowOf(window_);
        const RECT device = live ? live->scale().rect(bounds) : RECT{};
        return {int(origin.x + device.left), int(origin.y + device.top), int(device.right - device.left),
                int(device.bottom - device.top)};
    }

    // The new object starts with one reference, which passes to whoever receives the pointer, so
    // no AddRef() is needed here.
    IDispatch* object(const std::string& key) const { return new AccessibleObject(system_, window_, key); }

    Win32WindowSystem& system_;
    HWND window_;
    std::string key_;
    // The first reference belongs to the creator.
    std::atomic<ULONG> references_{1};
};

} // namespace

// --- The answer to WM_GETOBJECT ---------------------------------------------

namespace {

// `handle`'s object for OBJID_CLIENT: the node `key` of the window's tree.
LRESULT answer(Win32Window& window, HWND handle, std::string_view key, WPARAM wParam, LPARAM lParam)
{
    // Only the low 32 bits are compared: OBJID_CLIENT is negative, and in a 64-bit program the
    // LPARAM may or may not arrive sign-extended.
    if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT))
        return DefWindowProcW(handle, WM_GETOBJECT, wParam, lParam);
    // The object is handed over by COM, which this thread joins the first
    // time a client asks; the program uses COM for nothing else.
    static const HRESULT joined = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The result of joining is kept for the run, so after a failure every later request is
    // answered with 0, which means no object.
    if (FAILED(joined))
        return 0;
    // The object gets the window's top-level handle even when a control was asked, because find()
    // and screenRect() work from that window.
    auto* object = new AccessibleObject(window.system(), window.handle(), std::string(key));
    // LresultFromObject() takes the references it needs, so the creator's own is released right
    // after; if it failed, that release destroys the object.
    const LRESULT answer = LresultFromObject(kAccessibleInterface, wParam, object);
    object->Release();
    return answer;
}

} // namespace

// The form's name is the key looked up in the tree. Were no node to carry it, the object would
// still be handed out but answer as not connected.
LRESULT answerGetObject(Win32Window& window, WPARAM wParam, LPARAM lParam)
{
    return answer(window, window.handle(), window.form().name, wParam, lParam);
}

// The control's handle serves only the default answer for other object ids; the object itself is
// found by the control's name.
LRESULT answerGetObject(Win32Window& window, const ControlDesc& control, HWND handle, WPARAM wParam, LPARAM lParam)
{
    return answer(window, handle, control.name, wParam, lParam);
}

} // namespace korvello::win32
