#pragma once
// What lies wholly beneath a window above it and so is never seen: no click
// lands on it, the keyboard passes it by and a screen reader is not told of
// it. The welcome panel hides the whole lesson book that way.

#include "model/Description.h"
#include "model/Rules.h"

#include <span>
#include <string_view>

namespace korvello {

// Wholly under a shown sibling with a window of its own that lies above it in
// its container's stacking order.
bool coveredBySibling(const FormDesc& form, const ControlStates& states, const ControlDesc& control);
// The same, with its container's stacking order (stackingOrder) at hand.
bool coveredBySibling(const FormDesc& form, const ControlStates& states, const ControlDesc& control,
                      std::span<const ControlDesc* const> siblings);
// Covered so itself, or inside a container that is.
bool isCovered(const FormDesc& form, const ControlStates& states, std::string_view control);
// A tabbed container's strip wholly under a shown page of its own.
bool stripCovered(const FormDesc& form, const ControlStates& states, const ControlDesc& tabbedContainer);
// Shown, not covered, and for a tabbed container its strip seen: a control
// that the keyboard can reach and whose focus shows.
bool reachableByKeyboard(const FormDesc& form, const ControlStates& states, const ControlDesc& control);

} // namespace korvello
