#pragma once
// The desktop's scheme, as Qt's palette gives it, and colours between the
// core and Qt. Read when painting, not when building, so that a change of
// scheme shows at the next paint.

#include "model/Colour.h"
#include "model/Scheme.h"

#include <QColor>

namespace korvello::platform {

// The system colours the windows use, from the application's palette.
Scheme desktopScheme();

QColor toQColor(Rgb rgb);
Rgb toRgb(const QColor& colour);

} // namespace korvello::platform
