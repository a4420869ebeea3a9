#pragma once

#include "model/Font.h"

#include <QFont>

namespace korvello::platform {

// Faces the descriptions name that a Linux desktop lacks get a look-alike.
// Must run before any widget exists: Qt resolves a font once.
void registerFontSubstitutes();

// One line on standard error when a family that stands in for a described
// face is not installed, naming the Debian package that brings it; the run
// goes on in whatever face the system picks. Needs the application object and
// the substitutes above.
void reportMissingFonts();

// The described face at its pixel height (points at 96 dots per inch).
QFont toQFont(const Font& font);

} // namespace korvello::platform
