#pragma once
// The core's accessible tree of a window (model/AccessibleTree.h) as the
// page's elements with ARIA roles, which a screen reader in the browser
// reads: buttons, a tab list with its selected tab, images named by what
// they show, texts, a status bar.

#include "model/AccessibleTree.h"

namespace korvello::web {

// Makes the window's mirror, which shows `before` (null when it shows
// nothing yet), show `after`: a node that says and stands where it did is
// kept as it is, and a change of the focus alone changes only what the
// window's root points a screen reader at.
void mirror(int window, const AccessibleNode* before, const AccessibleNode& after);

} // namespace korvello::web
