#include "platform/web/AccessibleMirror.h"

#include "platform/web/Page.h"

#include <string>
#include <string_view>
#include <unordered_set>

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

// Parents go first, and each parent's children last first, so the next
// sibling an element goes before is always there already. `given`: the keys
// to give the page again; a node given with all it holds (`whole`) gives
// its children too.
void give(int window, const AccessibleNode& at, std::string_view parent, std::string_view next,
          const std::unordered_set<std::string_view>* given, bool whole)
{
    if (whole || given->contains(at.key)) {
        const Rect& b = at.bounds;
        page_mirrorNode(window, at.key.c_str(), std::string(parent).c_str(), std::string(next).c_str(),
                        ariaRole(at.role), at.name.c_str(), at.description.c_str(), at.selected, at.focusable,
                        at.action != AccessibleAction::None, b.left, b.top, b.width, b.height);
    }
    for (std::size_t i = at.children.size(); i-- > 0;) {
        const std::string_view after = i + 1 < at.children.size() ? at.children[i + 1].key : std::string_view{};
        give(window, at.children[i], at.key, after, given, whole);
    }
}

// Gives the node with this key and all it holds.
void giveAdded(int window, const AccessibleNode& at, std::string_view key, std::string_view parent,
               std::string_view next)
{
    if (at.key == key)
        return give(window, at, parent, next, nullptr, true);
    for (std::size_t i = at.children.size(); i-- > 0;) {
        const std::string_view after = i + 1 < at.children.size() ? at.children[i + 1].key : std::string_view{};
        giveAdded(window, at.children[i], key, at.key, after);
    }
}

} // namespace

void mirrorWhole(int window, const AccessibleNode& tree)
{
    give(window, tree, {}, {}, nullptr, true);
    mirrorFocus(window, tree);
}

// An added node is given with all it holds after the changed ones, last
// first, so the siblings it goes before are in place. The page takes a
// moved node's children along. A screen reader is pointed anew only where
// the keyboard moved: the focused node's element stays its own while it is
// there.
void mirrorChanges(int window, const AccessibleNode& tree, const std::vector<AccessibleChange>& changes)
{
    std::unordered_set<std::string_view> changed;
    bool focusMoved = false;
    for (const AccessibleChange& change : changes) {
        if (change.kind == AccessibleChange::Kind::Removed)
            page_mirrorRemove(window, change.key.c_str());
        if (change.kind == AccessibleChange::Kind::Changed)
            changed.insert(change.key);
        focusMoved = focusMoved || change.kind == AccessibleChange::Kind::Focused;
    }
    if (!changed.empty())
        give(window, tree, {}, {}, &changed, false);
    for (auto change = changes.rbegin(); change != changes.rend(); ++change)
        if (change->kind == AccessibleChange::Kind::Added)
            giveAdded(window, tree, change->key, {}, {});
    if (focusMoved)
        mirrorFocus(window, tree);
}

void mirrorFocus(int window, const AccessibleNode& tree)
{
    const AccessibleNode* focused = focusedAccessible(tree);
    page_mirrorFocus(window, focused ? focused->key.c_str() : "");
}

} // namespace korvello::web
