#include "platform/web/AccessibleMirror.h"

#include "platform/web/Page.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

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

// A node where its element stands: in its parent, before its next sibling,
// its bounds from the parent's top-left.
struct Placed {
    const AccessibleNode* node;
    std::string_view parent;
    std::string_view next;
    Rect bounds;
};
using Places = std::unordered_map<std::string_view, Placed>;

void collect(const AccessibleNode& at, std::string_view parent, std::string_view next, const Rect& parentBounds,
             Places& into)
{
    const Rect& b = at.bounds;
    into.emplace(at.key, Placed{&at, parent, next, {b.left - parentBounds.left, b.top - parentBounds.top, b.width, b.height}});
    for (std::size_t i = 0; i < at.children.size(); ++i)
        collect(at.children[i], at.key, i + 1 < at.children.size() ? at.children[i + 1].key : std::string_view{},
                at.bounds, into);
}

// What a node's element shows of it and where it stands: everything but its
// children and whether it has the keyboard.
bool standsAsBefore(const Placed& a, const Placed& b)
{
    const AccessibleNode& x = *a.node;
    const AccessibleNode& y = *b.node;
    return a.parent == b.parent && a.next == b.next && a.bounds == b.bounds && x.role == y.role &&
           x.name == y.name && x.description == y.description && x.focusable == y.focusable &&
           x.selected == y.selected && x.action == y.action;
}

// The same nodes saying the same in the same places, the keyboard perhaps
// elsewhere.
bool sameSaveFocus(const AccessibleNode& a, const AccessibleNode& b)
{
    return a.key == b.key && a.role == b.role && a.name == b.name && a.description == b.description &&
           a.focusable == b.focusable && a.selected == b.selected && a.action == b.action && a.bounds == b.bounds &&
           std::equal(a.children.begin(), a.children.end(), b.children.begin(), b.children.end(), sameSaveFocus);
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

// Parents go first, and each parent's children last first, so the next
// sibling an element goes before is always there already. A node whose
// element is new has its whole subtree given again.
void give(int window, const Places& before, const Places& after, const AccessibleNode& at, bool forced)
{
    const Placed& now = after.at(at.key);
    const auto old = before.find(at.key);
    const bool made = old == before.end() || old->second.node->role != at.role;
    if (forced || made || !standsAsBefore(old->second, now)) {
        const std::string parent(now.parent);
        const std::string next(now.next);
        page_mirrorNode(window, at.key.c_str(), parent.c_str(), next.c_str(), ariaRole(at.role), at.name.c_str(),
                        at.description.c_str(), at.selected, at.focusable, at.action != AccessibleAction::None,
                        now.bounds.left, now.bounds.top, now.bounds.width, now.bounds.height);
    }
    for (auto child = at.children.rbegin(); child != at.children.rend(); ++child)
        give(window, before, after, *child, forced || made);
}

} // namespace

void mirror(int window, const AccessibleNode* before, const AccessibleNode& after)
{
    const AccessibleNode* focused = focusedNode(after);
    const char* focusedKey = focused ? focused->key.c_str() : "";
    if (before && sameSaveFocus(*before, after))
        return page_mirrorFocus(window, focusedKey);
    Places was;
    if (before)
        collect(*before, {}, {}, {}, was);
    Places is;
    collect(after, {}, {}, {}, is);
    for (const auto& [key, placed] : was) {
        const auto now = is.find(key);
        if (now == is.end() || now->second.node->role != placed.node->role)
            page_mirrorRemove(window, std::string(key).c_str());
    }
    give(window, was, is, after, false);
    page_mirrorFocus(window, focusedKey);
}

} // namespace korvello::web
