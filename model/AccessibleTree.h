#pragma once
// What a screen reader is told of a window: the things a person reads or
// presses, each with its role, name, states, action and place, in reading
// order. The words come from the descriptions and the pictures' own
// descriptions, the same for every desktop; a binding turns the tree into
// its desktop's accessibility interface.

#include "model/Description.h"
#include "model/Geometry.h"
#include "model/Rules.h"
#include "model/StatusPanels.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvello {

enum class AccessibleRole { Window, PushButton, PageTabList, PageTab, StaticText, Graphic, StatusBar, Pane };

// What pressing a node does: a button's or a clickable picture's Click, or
// choosing a tab.
enum class AccessibleAction { None, Press, Switch };

struct AccessibleNode {
    // Unique in its window, and the same for the same thing from one tree to
    // the next: the form's or control's name, "SSTab1/tabs", "SSTab1/tab/2",
    // "StatusBar1/panel/0".
    std::string key{};
    AccessibleRole role = AccessibleRole::Pane;
    std::string name{};
    std::string description{};
    bool focusable = false;
    bool focused = false;
    bool selected = false; // a page tab: its container's current tab
    AccessibleAction action = AccessibleAction::None;
    const ControlDesc* control = nullptr; // what it stands for or lies in; null for the window
    int tab = kNoTab;                     // a page tab's index
    Rect bounds{};                        // pixels at 96 dpi, in the window's client area
    std::vector<AccessibleNode> children{}; // in reading order

    bool operator==(const AccessibleNode&) const = default;
};

// The live part of a window that the descriptions do not hold.
struct AccessibleWindowState {
    const ControlStates& states;
    const ControlDesc* focused = nullptr; // the control with the keyboard; null for none
    // A status bar panel's text as shown (the time and the date change),
    // panels numbered from 0.
    std::function<std::string(const ControlDesc& bar, int panel)> panelText;
    // Pixels the time and date panels need for their widest texts.
    LivePanelNeeds panelNeeds{};
};

// The window and its shown controls; a hidden control and everything in it
// are left out.
AccessibleNode accessibleTree(const FormDesc& form, const AccessibleWindowState& live);
// Null when no node has the key.
const AccessibleNode* findAccessible(const AccessibleNode& root, std::string_view key);
// The node that lists the node with `key`; null for the root or a key the
// tree does not hold.
const AccessibleNode* accessibleParent(const AccessibleNode& root, std::string_view key);
// The node that has the keyboard; null for none.
const AccessibleNode* focusedAccessible(const AccessibleNode& root);
// The deepest node whose bounds hold the point (pixels at 96 dpi in the
// client area), the last child first, as they lie; null outside the root.
const AccessibleNode* accessibleAt(const AccessibleNode& root, Point at);

// What a screen reader's bridge must announce going from `before` (null:
// the window's first tree) to `after`: nodes added and removed, each once
// (a node's children go with it), nodes that say or stand otherwise (role,
// name, description, states, action, bounds, their children's order), and
// the keyboard moving to a node, last. Every node counts as added in a
// first tree.
struct AccessibleChange {
    enum class Kind { Added, Removed, Changed, Focused };
    Kind kind;
    std::string key;
    bool operator==(const AccessibleChange&) const = default;
};
std::vector<AccessibleChange> accessibleChanges(const AccessibleNode* before, const AccessibleNode& after);

// The rules each node is named by, for a binding whose toolkit builds the
// tree itself.
// A borderless window shows no caption: it is named for its full-window
// picture. Others by their caption.
std::string_view accessibleWindowName(const FormDesc& form);
AccessibleRole accessibleRole(const ControlDesc& control);
// A label or button by its caption, a picture by a few words on what it
// shows; empty for a control that shows no words of its own.
std::string_view accessibleName(const ControlDesc& control);
// What a sighted reader takes from a picture; empty for any other control.
std::string_view accessibleDescription(const ControlDesc& control);
AccessibleAction accessibleAction(const ControlDesc& control);
// The word a screen reader says for the action; empty for none.
std::string_view actionName(AccessibleAction action);

} // namespace korvello
