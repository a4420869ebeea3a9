#pragma once
// What a Windows screen reader learns of a window over MSAA. WM_GETOBJECT
// answers an IAccessible for the client area whose descendants are the
// core's tree (model/AccessibleTree.h), read afresh from the core at each
// call, so that a client holding an object sees the window as it is now;
// and the tree's changes are told with NotifyWinEvent.
//
// Child ids: 1 to N name an object's own children in reading order, as
// AccessibleChildren walks them; a negative id names a node of the window
// wherever it lies, the node's own for the whole run, as events name it.

#include "model/AccessibleTree.h"

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace korvello::win32 {

class Win32Window;

class AccessibleBridge {
public:
    explicit AccessibleBridge(Win32Window& window) : window_(window) {}

    // The answer to WM_GETOBJECT: the client area's object for OBJID_CLIENT,
    // the desktop's own answer for any other.
    LRESULT answer(WPARAM wParam, LPARAM lParam);
    // What the core found changed in the tree: nodes shown and hidden,
    // names, states and places changed, the keyboard moved.
    void changed(const std::vector<AccessibleChange>& changes);
    // The window took the keyboard: the node that has it is told.
    void keyboardArrived();

    // The node's id in events: CHILDID_SELF for the window's own node,
    // negative for any other.
    long childId(const std::string& key);
    // The key of the node a negative id names; empty for none.
    std::string keyOf(long childId) const;

private:
    // What a client was last told of a node.
    struct Told {
        std::string name;
        long state;
        Rect bounds;
    };
    void notify(DWORD event, const std::string& key);
    void remember(const AccessibleNode& node);

    Win32Window& window_;
    std::map<std::string, long> ids_;
    std::vector<std::string> keys_; // id -n names keys_[n - 1]
    std::map<std::string, Told> told_;
};

// MSAA's states of a node; focused only while its window has the keyboard.
long msaaState(const AccessibleNode& node, bool windowHasKeyboard);

} // namespace korvello::win32
