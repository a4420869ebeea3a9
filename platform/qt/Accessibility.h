#pragma once
// What a screen reader learns of the program over the desktop's accessibility
// bus: each control's role, its text and what it can do. Qt describes its own
// widgets (buttons, tab bars, QLabels); the controls that paint themselves are
// described here. Which children each window and control has, and in what
// order, is the core's accessible tree's: a picture box's client area is left
// out so that its children belong to the box, and a control wholly covered
// by another is not read.

#include "model/Description.h"

#include <QString>

namespace korvello::platform {

// Teaches Qt to describe our own controls. Safe to call more than once; must
// run before the first window is built.
void installAccessibility();

// A window without a border shows no caption; its name for a screen reader is
// what its full-window picture shows. Empty for a window with a caption, or
// without such a picture.
QString accessibleWindowName(const FormDesc& form);

} // namespace korvello::platform
