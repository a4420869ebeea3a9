/*
 * Maps a description's font to the web family, pixel size and metric tables it is drawn with.
 */
#include "platform/web/WebFaces.h"

#include "model/FontStandIns.h"

namespace korvello::web {

const char* webFamily(const Font& font)
{
    const FontStandIn* standIn = fontStandIn(font.face);
    if (!standIn)
        standIn = fontStandIn(kLastResortFace);
    return standIn->debianFamily.data();
}

// A font 16 pixels high gives 24.0 at 144 dpi.
double fontPixels(const Font& font, int dpi) { return font.pixelHeight() * dpi / 96.0; }

const FaceTables& webFace(const char* family, bool bold) { return *findFace(webFaceTables(), family, bold); }

} // namespace korvello::web
