#pragma once
// The web fonts the page draws the descriptions' faces in, and their own
// tables (model/FaceMetrics.h), generated while building from the same
// font files the site's fonts are cut from (face_metrics.py,
// WebFonts.cmake): plain C++, so the labels' lines they give are checked
// without a browser too.

#include "model/FaceMetrics.h"
#include "model/Font.h"

#include <span>

namespace korvello::web {

// The web font drawn for a face of the descriptions (model/FontStandIns.h).
const char* webFamily(const Font& font);
// Device pixels of a font at `dpi`: its character height at 96 dots per inch
// (Font::pixelHeight), as the desktop sizes it, scaled.
double fontPixels(const Font& font, int dpi);

// The site's faces, generated.
std::span<const FaceTables* const> webFaceTables();
// The face the page draws `family` in (findFace); every family webFamily
// gives is served.
const FaceTables& webFace(const char* family, bool bold);

} // namespace korvello::web
