#pragma once
// Which presses are a double-click's second, for a desktop that does not
// say so itself (the browser's pointer events): the platform's limits of
// time and place are inputs, the rule is one.

#include "model/Geometry.h"

#include <optional>

namespace korvello {

struct DoubleClickLimits {
    double milliseconds = 500;
    // How far the second press may lie from the first, across and down:
    // within `slop` pixels each way, in the presses' own pixels.
    int slop = 2;
};

class DoubleClicks {
public:
    // Whether a press at `at` at `time` (milliseconds, from any origin that
    // does not change) is the second of a double-click: the press before it
    // started a click within the limits. The press after a second starts
    // afresh, so a third quick press is a first again, as on a desktop.
    // `limits` are the pointer's: a finger's taps lie further apart than a
    // mouse's clicks.
    bool press(Point at, double time, DoubleClickLimits limits);
    // A key or a press elsewhere came between: the next press is a first.
    void forget() { first_.reset(); }

private:
    struct Press {
        Point at;
        double time;
    };
    std::optional<Press> first_;
};

} // namespace korvello
