#pragma once
// Painting a canvas again from its last paint list: only the area where the
// new list differs from the old is painted, every operation that reaches it
// cut to it, bottom first, so the canvas ends up as a whole repaint leaves
// it.

#include "model/Paint.h"

#include <functional>
#include <span>
#include <vector>

namespace korvello {

// The areas the lists differ in, none overlapping another; none when the
// lists are equal. The operations both lists have in the same order (the
// longest run of them common to both, not necessarily side by side) paint
// alike where nothing else changed, so the areas are those of the others.
// Between a long common beginning and end the lists are not compared
// operation by operation: all that lies between is the area.
// `reach` gives what an operation may change: its bounds (opBounds), or for a
// run of text, less.
std::vector<Rect> changedAreas(std::span<const PaintOp> before, std::span<const PaintOp> after,
                               const std::function<Rect(const PaintOp&)>& reach = opBounds);
// The operations of `ops` that reach `area`, cut to it; none of those that
// a later fill of all of the area paints over.
std::vector<PaintOp> opsWithin(std::span<const PaintOp> ops, const Rect& area);

} // namespace korvello
