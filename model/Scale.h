#pragma once
// The layout is drawn for 96 dots per inch; a window on a denser monitor is
// drawn larger by the monitor's ratio, each edge rounded to the nearest
// device pixel on its own, so neighbouring rectangles stay neighbours and a
// one-pixel line stays at least one pixel.

#include "model/Geometry.h"
#include "model/Units.h"

namespace korvello {

class Scale {
public:
    constexpr explicit Scale(int dpi = 96) : dpi_(dpi) {}
    constexpr int dpi() const { return dpi_; }
    // Logical pixels (96 dpi) to device pixels, halves away from zero.
    constexpr int px(int logical) const
    {
        const long long scaled = static_cast<long long>(logical) * dpi_;
        return static_cast<int>(scaled >= 0 ? (scaled + 48) / 96 : -((-scaled + 48) / 96));
    }
    // The logical pixel whose device pixels hold device pixel `device`: the
    // one whose scaled edges (px) lie at or left of it and right of it. Below
    // 96 dpi some logical pixels have no device pixel of their own; each
    // device pixel still belongs to exactly one.
    constexpr int logicalAt(int device) const
    {
        long long logical = static_cast<long long>(device) * 96 / dpi_;
        if (static_cast<long long>(device) * 96 < 0 && logical * dpi_ != static_cast<long long>(device) * 96)
            --logical; // rounded towards zero: down for negative points
        while (px(static_cast<int>(logical)) > device)
            --logical;
        while (px(static_cast<int>(logical) + 1) <= device)
            ++logical;
        return static_cast<int>(logical);
    }
    // Twips to device pixels.
    constexpr int fromTwips(int twips) const { return px(pixelsFromTwips(twips)); }
    // Each edge on its own; a rectangle that is not empty keeps at least one
    // device pixel each way, however thin the scale.
    constexpr Rect rect(const Rect& logical) const
    {
        const int left = px(logical.left);
        const int top = px(logical.top);
        const int right = px(logical.right());
        const int bottom = px(logical.bottom());
        return {left, top, logical.width > 0 ? atLeastOne(right - left) : 0,
                logical.height > 0 ? atLeastOne(bottom - top) : 0};
    }

private:
    static constexpr int atLeastOne(int pixels) { return pixels > 0 ? pixels : 1; }
    int dpi_;
};

} // namespace korvello
