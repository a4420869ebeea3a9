#pragma once
// Painting a canvas again from its last paint list: only the area where the
// new list differs from the old is painted, every operation that reaches it
// cut to it, bottom first, so the canvas ends up as a whole repaint leaves
// it.

#include "model/Paint.h"

#include <span>
#include <vector>

namespace korvello::web {

// The area the lists differ in: everything between their common beginning
// and common end, in either list. Empty when the lists are equal.
Rect changedArea(std::span<const PaintOp> before, std::span<const PaintOp> after);
// The operations of `ops` that reach `area`, cut to it; none of those that
// a later fill of all of the area paints over.
std::vector<PaintOp> opsWithin(std::span<const PaintOp> ops, const Rect& area);

} // namespace korvello::web
