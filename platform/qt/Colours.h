#pragma once

#include "model/Colour.h"

#include <QColor>

namespace korvello::platform {

// A fixed colour as it stands; a system colour from the desktop's current
// scheme, so call this when painting, not when building.
QColor resolve(Colour colour);

} // namespace korvello::platform
