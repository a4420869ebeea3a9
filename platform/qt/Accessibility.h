#pragma once
// What a screen reader learns of a window over the desktop's accessibility
// bus (AT-SPI): the core's accessible tree (model/AccessibleTree.h) as
// Qt's accessible objects, one for the window and one for each node, with
// the node's role, name, description, states, place on the screen and
// press, and the changes the core reports announced as Qt's accessibility
// events. Nothing here knows a control: every answer is read from the tree
// as the core gives it now.

#include "model/AccessibleTree.h"

#include <QAccessible>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvello::platform {

class LiveWindow;
class NodeAccessible;

// Teaches Qt to describe the program's windows. Safe to call more than once;
// must run before the first window is built.
void installAccessibility();

// A window's nodes as Qt's accessible objects, made when a screen reader
// first asks for them and let go when they leave the tree or the window
// goes.
class AccessibleBridge {
public:
    explicit AccessibleBridge(LiveWindow& window);
    ~AccessibleBridge();
    AccessibleBridge(const AccessibleBridge&) = delete;
    AccessibleBridge& operator=(const AccessibleBridge&) = delete;

    LiveWindow& window() const { return window_; }
    // The tree as the core gives it now.
    const AccessibleNode& tree() const;
    // The object for the node with `key`: the window's for the root; null
    // for a key the tree does not hold.
    QAccessibleInterface* object(const std::string& key);
    // Tells the screen reader what the core reports changed.
    void changed(const std::vector<AccessibleChange>& changes);
    // The window took the keyboard: the node that has it is announced, which
    // the core told while the desktop had not yet given the window the
    // keyboard.
    void windowFocused();

private:
    void announce(const AccessibleChange& change);
    // Lets go of every node object whose node the tree no longer holds.
    void forgetGone();

    LiveWindow& window_;
    std::map<std::string, NodeAccessible*> nodes_;
};

} // namespace korvello::platform
