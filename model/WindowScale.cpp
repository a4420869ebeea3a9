#include "model/WindowScale.h"

#include <algorithm>

namespace korvello {

int fittingDpi(int monitorDpi, const std::function<bool(int dpi)>& fits, int leastDpi)
{
    const int least = std::max(leastDpi, 1);
    if (monitorDpi >= std::max(least, kLayoutDpi) && fits(monitorDpi))
        return monitorDpi;
    if (monitorDpi < kLayoutDpi && monitorDpi >= least && fits(monitorDpi))
        return monitorDpi;
    // The next step down from a scale between steps (a monitor at 110%) is
    // the step beneath it.
    for (int dpi = (monitorDpi - 1) / kScaleStepDpi * kScaleStepDpi; dpi > kLayoutDpi; dpi -= kScaleStepDpi)
        if (fits(dpi))
            return dpi;
    if (least >= kLayoutDpi)
        return std::max(least, kLayoutDpi);
    // Below the layout's scale the desktop has no steps: every whole dpi.
    for (int dpi = std::min(kLayoutDpi, monitorDpi - 1); dpi > least; --dpi)
        if (fits(dpi))
            return dpi;
    return least;
}

} // namespace korvello
