#pragma once
// The core's accessible tree of a window (model/AccessibleTree.h) as the
// page's elements with ARIA roles, which a screen reader in the browser
// reads: buttons, a tab list with its selected tab, images named by what
// they show, texts, a status bar. The mirror changes only where the core
// says the tree did.

#include "model/AccessibleTree.h"

#include <vector>

namespace korvello::web {

// Makes the window's first mirror, of all of `tree`.
void mirrorWhole(int window, const AccessibleNode& tree);
// Brings the window's mirror in step with `tree`, which differs from what
// the mirror shows by `changes` (accessibleChanges).
void mirrorChanges(int window, const AccessibleNode& tree, const std::vector<AccessibleChange>& changes);
// Points a screen reader at the node with the keyboard, and gives the
// window's mirror the page's focus where it is the program's to give.
void mirrorFocus(int window, const AccessibleNode& tree);

} // namespace korvello::web
