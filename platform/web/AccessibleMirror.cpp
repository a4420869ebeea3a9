#include "platform/web/AccessibleMirror.h"

#include "platform/web/Page.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace korvello::web {

namespace {

// The ARIA role of each node; a pane holds others and says nothing itself.
const char* ariaRole(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Window: return "dialog";
    case AccessibleRole::PushButton: return "button";
    case AccessibleRole::PageTabList: return "tablist";
    case AccessibleRole::PageTab: return "tab";
    case AccessibleRole::StaticText: return "text";
    case AccessibleRole::Graphic: return "img";
    case AccessibleRole::StatusBar: return "status";
    case AccessibleRole::Pane: return "group";
    }
    return "group";
}

// What a node's element shows of it: everything but its children and
// whether it has the keyboard.
bool saysTheSame(const AccessibleNode& a, const AccessibleNode& b)
{
    return a.key == b.key && a.role == b.role && a.name == b.name && a.description == b.description &&
           a.focusable == b.focusable && a.selected == b.selected && a.action == b.action && a.bounds == b.bounds;
}

// The same nodes in the same places, the keyboard perhaps elsewhere.
bool sameSaveFocus(const AccessibleNode& a, const AccessibleNode& b)
{
    return saysTheSame(a, b) && std::equal(a.children.begin(), a.children.end(), b.children.begin(),
                                           b.children.end(), sameSaveFocus);
}

const AccessibleNode* focusedNode(const AccessibleNode& at)
{
    if (at.focused)
        return &at;
    for (const AccessibleNode& child : at.children)
        if (const AccessibleNode* found = focusedNode(child))
            return found;
    return nullptr;
}

// Each node of a tree by its key, with the bounds of the node it lies in
// (its element's place is relative to them).
using Placed = std::map<std::string_view, std::pair<const AccessibleNode*, Rect>>;

void collect(const AccessibleNode& at, const Rect& parent, Placed& into)
{
    into.emplace(at.key, std::pair{&at, parent});
    for (const AccessibleNode& child : at.children)
        collect(child, at.bounds, into);
}

void node(const AccessibleNode& at, int depth, const Rect& parent, const Placed& before)
{
    const auto old = before.find(at.key);
    if (old != before.end() && old->second.second == parent && saysTheSame(*old->second.first, at))
        page_mirrorKept(depth, at.key.c_str());
    else
        page_mirrorNode(depth, at.key.c_str(), ariaRole(at.role), at.name.c_str(), at.description.c_str(),
                        at.selected, at.focusable, at.action != AccessibleAction::None, at.bounds.left,
                        at.bounds.top, at.bounds.width, at.bounds.height);
    for (const AccessibleNode& child : at.children)
        node(child, depth + 1, at.bounds, before);
}

} // namespace

void mirror(int window, const AccessibleNode* before, const AccessibleNode& after)
{
    const AccessibleNode* focused = focusedNode(after);
    const char* focusedKey = focused ? focused->key.c_str() : "";
    if (before && sameSaveFocus(*before, after))
        return page_mirrorFocus(window, focusedKey);
    Placed placed;
    if (before)
        collect(*before, {}, placed);
    page_mirrorBegin(window);
    node(after, 0, {}, placed);
    page_mirrorEnd(window, focusedKey);
}

} // namespace korvello::web
