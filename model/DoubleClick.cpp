/*
 * Remembers at most one unpaired press and compares the next with it.
 */
#include "model/DoubleClick.h"

#include <cstdlib>

namespace korvello {

bool DoubleClicks::press(Point at, double time, DoubleClickLimits limits)
{
    // Limits are inclusive: by default 500 ms still pairs, 501 does not.
    const bool second = first_ && time - first_->time >= 0 && time - first_->time <= limits.milliseconds &&
                        std::abs(at.x - first_->at.x) <= limits.slop && std::abs(at.y - first_->at.y) <= limits.slop;
    if (second)
        first_.reset();
    else
        first_ = Press{at, time};
    return second;
}

} // namespace korvello
