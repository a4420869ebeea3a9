#pragma once
// The layout is drawn for 96 dots per inch; a window on a denser monitor is
// drawn larger by the monitor's ratio, each edge rounded to the nearest
// device pixel on its own, so neighbouring rectangles stay neighbours and a
// one-pixel line stays at least one pixel.

#include "model/Geometry.h"
#include "model/Units.h"

#include <windows.h>

namespace korvello::win32 {

class Scale {
public:
    explicit Scale(int dpi = 96) : dpi_(dpi) {}
    int dpi() const { return dpi_; }
    // Logical pixels (96 dpi) to device pixels, halves away from zero.
    int px(int logical) const { return MulDiv(logical, dpi_, 96); }
    // Twips to device pixels.
    int fromTwips(int twips) const { return px(pixelsFromTwips(twips)); }
    RECT rect(const Rect& logical) const
    {
        return {px(logical.left), px(logical.top), px(logical.right()), px(logical.bottom())};
    }

private:
    int dpi_;
};

} // namespace korvello::win32
