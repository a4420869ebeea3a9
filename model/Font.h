#pragma once

#include <string_view>

namespace korvello {

struct Font {
    std::string_view face;
    double points = 8.25;
    bool bold = false;

    // The character height the font is made with: points at 96 dots per inch.
    constexpr int pixelHeight() const { return static_cast<int>(points * 4 / 3 + 0.5); }

    constexpr bool operator==(const Font&) const = default;
};

// What a window's CommandButtons use when nothing else is given.
inline constexpr Font kDefaultWindowFont{"MS Sans Serif", 8.25, false};

} // namespace korvello
