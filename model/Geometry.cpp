/*
 * Window placement is computed from the values passed in, and no window is moved here.
 * monitorHolding measures overlap with intersect; the last two functions return a top-left corner
 * for the outer frame.
 */
#include "model/Geometry.h"

#include "model/Units.h"

#include <algorithm>

namespace korvello {

Rect intersect(const Rect& a, const Rect& b)
{
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::min(a.right(), b.right());
    const int bottom = std::min(a.bottom(), b.bottom());
    // Unclamped, rectangles apart both ways would have two negative sides, whose product
    // monitorHolding would take for overlap.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

Monitor primaryMonitor(std::span<const Monitor> monitors)
{
    if (monitors.empty())
        return {};
    const auto primary = std::find_if(monitors.begin(), monitors.end(), [](const Monitor& m) { return m.primary; });
    return primary == monitors.end() ? monitors.front() : *primary;
}

Monitor monitorHolding(std::span<const Monitor> monitors, const Rect& window)
{
    Monitor best = primaryMonitor(monitors);
    long long bestArea = 0;
    for (const Monitor& monitor : monitors) {
        const Rect part = intersect(monitor.screen, window);
        const long long area = static_cast<long long>(part.width) * part.height;
        // On equal areas the earlier monitor stays; no overlap leaves the primary.
        if (area > bestArea) {
            bestArea = area;
            best = monitor;
        }
    }
    return best;
}

Point centredOn(const Rect& screen, int outerWidth, int outerHeight)
{
    return {screen.left + nearestPixel((screen.width - outerWidth) * kTwipsPerPixel / 2.0),
            screen.top + nearestPixel((screen.height - outerHeight) * kTwipsPerPixel / 2.0)};
}

Point keptOnScreen(const Rect& outer, const Rect& screen)
{
    // The near edge is applied last so that it wins: a frame 1000 wide on a screen from 0 to 800
    // is first held to -200, then raised to 0.
    return {std::max(std::min(outer.left, screen.right() - outer.width), screen.left),
            std::max(std::min(outer.top, screen.bottom() - outer.height), screen.top)};
}

} // namespace korvello
