#pragma once

#include "model/Font.h"

#include <QFont>

namespace korvello::platform {

// Faces the descriptions name that a Linux desktop lacks get a look-alike.
// Must run before any widget exists: Qt resolves a font once.
void registerFontSubstitutes();

// The described face at its pixel height (points at 96 dots per inch).
QFont toQFont(const Font& font);

} // namespace korvello::platform
