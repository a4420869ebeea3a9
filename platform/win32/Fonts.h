#pragma once
// The described faces, made once per size and kept for the run.

#include "model/Font.h"

#include <windows.h>

namespace korvello::win32 {

// The font at `dpi`; turned a quarter turn clockwise, it reads from top to
// bottom. Owned by the cache: never deleted by the caller.
HFONT fontFor(const Font& font, int dpi, bool turned = false);

} // namespace korvello::win32
