#include "platform/win32/Fonts.h"

#include "model/FontStandIns.h"
#include "platform/win32/Text.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace korvello::win32 {

namespace {

int CALLBACK noteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool installed(const std::wstring& face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face.c_str(), LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, noteFace, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// The face drawn for a described one: itself where installed, otherwise the
// first of its stand-ins that is, and the last resort after them.
std::wstring faceFor(std::string_view described)
{
    static std::map<std::string_view, std::wstring> chosen;
    if (const auto at = chosen.find(described); at != chosen.end())
        return at->second;
    std::vector<std::wstring> candidates{wide(described)};
    if (const FontStandIn* standIn = fontStandIn(described))
        for (const std::string_view family : standIn->families)
            if (!family.empty())
                candidates.push_back(wide(family));
    std::wstring face = wide(kLastResortFace);
    for (const std::wstring& candidate : candidates)
        if (installed(candidate)) {
            face = candidate;
            break;
        }
    return chosen[described] = face;
}

} // namespace

HFONT fontFor(const Font& font, int dpi, bool turned)
{
    using Key = std::tuple<std::string_view, double, bool, int, bool>;
    static std::map<Key, HFONT> fonts;
    const Key key{font.face, font.points, font.bold, dpi, turned};
    if (const auto at = fonts.find(key); at != fonts.end())
        return at->second;
    // A negative height asks for the character height, as the points give it
    // at 96 dpi, scaled to the monitor and rounded down: a text worded to fit
    // its label at 96 dpi would need a line more if rounding made it wider.
    const int height = -(font.pixelHeight() * dpi / 96);
    const int angle = turned ? 2700 : 0; // tenths of a degree, anticlockwise
    HFONT made = CreateFontW(height, 0, angle, angle, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, faceFor(font.face).c_str());
    return fonts[key] = made;
}

} // namespace korvello::win32
