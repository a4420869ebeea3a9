#pragma once
// The core's scale (model/Scale.h), with its rectangles as Windows' own.

#include "model/Scale.h"

#include <windows.h>

namespace korvello::win32 {

class Scale : public korvello::Scale {
public:
    using korvello::Scale::Scale;
    RECT rect(const Rect& logical) const
    {
        const Rect device = korvello::Scale::rect(logical);
        return {device.left, device.top, device.right(), device.bottom()};
    }
};

} // namespace korvello::win32
