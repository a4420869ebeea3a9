#pragma once
// Colour values painted in the desktop's scheme, as Qt's palette gives it.
// Read when painting, not when building, so that a change of scheme shows
// at the next paint.

#include "model/Colour.h"
#include "model/Scheme.h"

#include <QColor>

namespace korvello::platform {

// The system colours the windows use, from the application's palette.
Scheme desktopScheme();

QColor toQColor(Rgb rgb);
Rgb toRgb(const QColor& colour);
// A fixed colour as it stands; a system colour from the desktop's scheme.
QColor resolve(Colour colour);

struct QtTextColours {
    QColor text;
    QColor ground;
};
// `text` over `ground` as readable() keeps them legible (model/Scheme.h).
QtTextColours readableColours(Colour text, Colour ground, double minimum);

} // namespace korvello::platform
