#pragma once
// Rectangles and the screen: which monitor a window belongs on, centring,
// and keeping a window within reach. Pixels unless a name says twips.

#include <span>

namespace korvello {

struct Point {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Point&) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    constexpr int right() const { return left + width; } // one past the last column
    constexpr int bottom() const { return top + height; }
    constexpr bool contains(Point p) const { return p.x >= left && p.x < right() && p.y >= top && p.y < bottom(); }
    constexpr bool operator==(const Rect&) const = default;
};

// What a window manager adds round a window's client area.
struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    constexpr bool operator==(const Margins&) const = default;
};

struct RectTwips {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// A monitor: its whole screen, and the part of it windows go on, less the
// taskbar and docks the desktop keeps there.
struct Monitor {
    Rect screen;
    Rect work;
    bool primary = false;
};

Rect intersect(const Rect& a, const Rect& b);

// "The screen" of a window that belongs nowhere else: the primary monitor,
// or the first when none is marked. An empty one when there is none.
Monitor primaryMonitor(std::span<const Monitor> monitors);
// The monitor that holds the largest part of `window`; the primary one when
// the window lies on none.
Monitor monitorHolding(std::span<const Monitor> monitors, const Rect& window);

// The outer frame's top-left for a window of `outer` size centred on
// `screen`, by the same real division in twips as a window's Load, rounded
// to the nearest pixel.
Point centredOn(const Rect& screen, int outerWidth, int outerHeight);
// The least move that puts the whole outer frame on `screen`; where the
// screen is smaller, the frame's top-left corner (and so its title bar)
// stays on it.
Point keptOnScreen(const Rect& outer, const Rect& screen);

} // namespace korvello
