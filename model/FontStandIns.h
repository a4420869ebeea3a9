#pragma once
// The faces the descriptions name, and what is drawn in their place where a
// face is not installed: the same table for every platform, so each breaks
// its labels' lines in the same face.

#include <array>
#include <string_view>

namespace korvello {

struct FontStandIn {
    std::string_view face; // as the descriptions name it
    // Drawn in its place, best first; empty entries end the list.
    std::array<std::string_view, 3> families;
    // The one of them a Debian package brings, and that package.
    std::string_view debianFamily;
    std::string_view debianPackage;
};

inline constexpr std::array kFontStandIns{
    // Liberation Sans has Arial's metrics, so texts wrap as they were laid out.
    FontStandIn{"Arial", {"Liberation Sans"}, "Liberation Sans", "fonts-liberation2"},
    FontStandIn{"MS Sans Serif", {"Liberation Sans"}, "Liberation Sans", "fonts-liberation2"},
    // A geometric face with circular O and G, in a bold that matches the
    // titles: Century Gothic where Windows has it, else TeX Gyre Adventor or
    // URW Gothic.
    FontStandIn{"AvantGarde Md BT", {"Century Gothic", "TeX Gyre Adventor", "URW Gothic"}, "TeX Gyre Adventor",
                "fonts-texgyre"},
};

// The stand-ins of `face`; null for a face without any.
constexpr const FontStandIn* fontStandIn(std::string_view face)
{
    for (const FontStandIn& standIn : kFontStandIns)
        if (standIn.face == face)
            return &standIn;
    return nullptr;
}

// Every platform has this face; the last resort for any other.
inline constexpr std::string_view kLastResortFace = "Arial";

} // namespace korvello
