#pragma once
// Where a control lies in its window, and which control a pointer lands on:
// the same answer for every binding, as the controls stack and clip there.

#include "model/Description.h"
#include "model/Geometry.h"
#include "model/Rules.h"

namespace korvello {

// Pixels at 96 dpi, the control's rectangle in its form's client area: its
// place in each container's client area added up, and a status bar docked.
Rect rectInForm(const FormDesc& form, const ControlDesc& control);

// The topmost shown control under a point, pixels at 96 dpi in the form's
// client area: among siblings the windowed ones above the windowless ones,
// each group in listed order; inside a container the topmost of its children
// there, cut to its client area, else the container itself. A timer is
// never drawn. Null where only the form lies. The form must have passed
// validation.
const ControlDesc* controlAt(const FormDesc& form, const ControlStates& states, Point formClientPixels);

} // namespace korvello
