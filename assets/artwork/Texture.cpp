#include "Texture.h"

#include <algorithm>
#include <cmath>

namespace korvello::artwork {

namespace {

// A well-mixed 32-bit hash of a lattice point: the texture's only source of
// randomness, so no library generator can change the grain behind our back.
std::uint32_t latticeHash(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

double latticeValue(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    return latticeHash(x, y, seed) / 4294967296.0;
}

double smooth(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

// Smoothly interpolated lattice noise in [0, 1) with one lattice point every
// `cell` pixels: blotches come out about `cell` pixels across.
double valueNoise(double x, double y, double cell, std::uint32_t seed)
{
    const double gx = x / cell;
    const double gy = y / cell;
    const auto x0 = static_cast<std::int32_t>(std::floor(gx));
    const auto y0 = static_cast<std::int32_t>(std::floor(gy));
    const double tx = smooth(gx - x0);
    const double ty = smooth(gy - y0);
    const double top = latticeValue(x0, y0, seed) * (1 - tx) + latticeValue(x0 + 1, y0, seed) * tx;
    const double bottom =
        latticeValue(x0, y0 + 1, seed) * (1 - tx) + latticeValue(x0 + 1, y0 + 1, seed) * tx;
    return top * (1 - ty) + bottom * ty;
}

double smoothStep(double edge0, double edge1, double x)
{
    return smooth(std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0));
}

struct Colour {
    double r, g, b;
};

Colour mix(Colour a, Colour b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

int channel(double value)
{
    return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

// The stone's palette: its violet-blue body runs from the darker to the
// lighter end, and navy veins gather in patches.
constexpr Colour kDarkViolet{0x20, 0x24, 0x78};
constexpr Colour kLightViolet{0x38, 0x28, 0x88};
constexpr Colour kNavy{0x00, 0x24, 0x60};

} // namespace

QImage stoneTexture(int width, int height, std::uint32_t seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Body: blotches of 20 to 40 pixels, with smaller mottling inside.
            const double body = 0.6 * valueNoise(x, y, 30, seed) + 0.4 * valueNoise(x, y, 11, seed + 1);
            Colour colour = mix(kDarkViolet, kLightViolet, smoothStep(0.25, 0.75, body));

            // Navy patches where a second, independent field runs high.
            const double patch = 0.75 * valueNoise(x, y, 36, seed + 2) + 0.25 * valueNoise(x, y, 9, seed + 3);
            colour = mix(colour, kNavy, 0.85 * smoothStep(0.56, 0.72, patch));

            // Fine grain: every pixel a little lighter or darker, and the odd
            // brighter fleck, so the stone reads as stone at 1:1.
            const double grain = (latticeValue(x, y, seed + 4) - 0.5) * 30.0;
            const double fleck = latticeValue(x, y, seed + 5) > 0.985 ? 14.0 : 0.0;
            line[x] = qRgb(channel(colour.r + grain * 0.6 + fleck),
                           channel(colour.g + grain * 0.6 + fleck),
                           channel(colour.b + grain + fleck));
        }
    }
    return image;
}

} // namespace korvello::artwork
