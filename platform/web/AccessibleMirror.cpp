#include "platform/web/AccessibleMirror.h"

#include "platform/web/Page.h"

#include <string>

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

void node(const AccessibleNode& at, int depth)
{
    page_mirrorNode(depth, at.key.c_str(), ariaRole(at.role), at.name.c_str(), at.description.c_str(), at.selected,
                    at.focused, at.focusable, at.action != AccessibleAction::None, at.bounds.left, at.bounds.top,
                    at.bounds.width, at.bounds.height);
    for (const AccessibleNode& child : at.children)
        node(child, depth + 1);
}

} // namespace

void mirror(int window, const AccessibleNode& root)
{
    page_mirrorBegin(window);
    node(root, 0);
    page_mirrorEnd(window);
}

} // namespace korvello::web
