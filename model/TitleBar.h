#pragma once
// The classic frame round a window with a fixed single border, for a binding
// whose desktop draws none (a browser's page): a raised three-pixel edge, a
// title bar with the program's icon, the caption and the minimize and close
// boxes. There is no maximize box, as the window has none.

#include "model/Geometry.h"
#include "model/Paint.h"

#include <string_view>
#include <vector>

namespace korvello {

// Pixels round the client area.
inline constexpr Margins kFrameMargins{3, 22, 3, 3};

// What a point of the frame lies on.
enum class FramePart { Edge, TitleBar, MinimizeBox, CloseBox };

// Pixels of the outer frame, from its top-left.
FramePart framePartAt(int outerWidth, Point at);
// Pixels of the outer frame: where the icon stands, 16 square.
Rect frameIconRect();

// The frame of a window whose outer size is `outerWidth` x `outerHeight`
// pixels, at `dpi`, as a paint list in device pixels; `pressed` is the box
// held down, if any (TitleBar and Edge for none). The icon is the page's
// to draw, at frameIconRect().
std::vector<PaintOp> paintFrame(std::string_view caption, int outerWidth, int outerHeight, int dpi,
                                FramePart pressed);

} // namespace korvello
