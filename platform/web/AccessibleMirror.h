#pragma once
// The core's accessible tree of a window (model/AccessibleTree.h) as the
// page's elements with ARIA roles, which a screen reader in the browser
// reads: buttons, a tab list with its selected tab, images named by what
// they show, texts, a status bar.

#include "model/AccessibleTree.h"

namespace korvello::web {

// Makes the window's mirror the tree, element by element.
void mirror(int window, const AccessibleNode& root);

} // namespace korvello::web
