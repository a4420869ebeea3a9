#pragma once
// Positions and sizes are twips, 1/1440 inch. The layout is drawn for 96 dots
// per inch, 15 twips to a pixel, and every described value is a whole multiple
// of 15.

namespace korvello {

inline constexpr int kTwipsPerPixel = 15;

constexpr int pixelsFromTwips(int twips) { return twips / kTwipsPerPixel; }

// A fractional twip position on the nearest whole pixel, halves away from
// zero.
constexpr int nearestPixel(double twips)
{
    const double pixels = twips / kTwipsPerPixel;
    return static_cast<int>(pixels >= 0 ? pixels + 0.5 : pixels - 0.5);
}

// The tabbed container and the status bar keep tab heights and panel widths in
// HIMETRIC, 1/100 mm (2540 to the inch); this gives the nearest twip.
constexpr int twipsFromHimetric(int himetric)
{
    const long long scaled = static_cast<long long>(himetric) * 1440;
    return static_cast<int>(scaled >= 0 ? (scaled + 1270) / 2540 : (scaled - 1270) / 2540);
}

struct SizeTwips {
    double width;
    double height;
};

} // namespace korvello
