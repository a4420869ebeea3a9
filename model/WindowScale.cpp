#include "model/WindowScale.h"

namespace korvello {

int fittingDpi(int monitorDpi, const std::function<bool(int dpi)>& fits)
{
    if (monitorDpi <= kLayoutDpi || fits(monitorDpi))
        return monitorDpi > kLayoutDpi ? monitorDpi : kLayoutDpi;
    // The next step down from a scale between steps (a monitor at 110%) is
    // the step beneath it.
    for (int dpi = (monitorDpi - 1) / kScaleStepDpi * kScaleStepDpi; dpi > kLayoutDpi; dpi -= kScaleStepDpi)
        if (fits(dpi))
            return dpi;
    return kLayoutDpi;
}

} // namespace korvello
