/*
 * Derives the shades of a face colour by converting it to HSV, scaling the value and converting
 * back. The hue passes through unchanged, and the saturation changes only when a lighter value
 * would overflow. shadeOf picks the percentage for each shade and hands face and accent back as
 * given.
 */
#include "model/Shades.h"

#include <algorithm>
#include <cmath>

namespace korvello {

namespace {

constexpr int kFull = 65535; // a 16-bit channel

// A colour in hue (hundredths of a degree; kFull for none), saturation and
// value, each at 16 bits.
struct Hsv {
    int hue;
    int saturation;
    int value;
};

int round16(float fraction) { return int(std::lround(fraction * kFull)); }

Hsv toHsv(Rgb colour)
{
    // An 8-bit channel widens to 16 bits by repeating its byte.
    const float r = colour.red * 257 / float(kFull);
    const float g = colour.green * 257 / float(kFull);
    const float b = colour.blue * 257 / float(kFull);
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float delta = max - min;
    // Equal channels are a grey without hue; leaving here also keeps the divisions by delta and
    // max below from dividing by zero.
    if (delta <= 0.000001f)
        return {kFull, 0, round16(max)};
    float hue = max == r ? (g - b) / delta : max == g ? 2.0f + (b - r) / delta : 4.0f + (r - g) / delta;
    hue *= 60.0f;
    if (hue < 0.0f)
        hue += 360.0f;
    return {int(std::lround(hue * 100.0f)), round16(delta / max), round16(max)};
}

// A 16-bit channel to 8 bits, to the nearest.
int narrow(int channel) { return (channel + 128) / 257; }

Rgb toRgb(Hsv colour)
{
    const int grey = narrow(colour.value);
    if (colour.saturation == 0 || colour.hue == kFull)
        return {grey, grey, grey};
    // Rounding can lift a hue just under 360 degrees to 36000, the same red as 0; folding it back
    // keeps the sector within 0 to 5.
    const float h = colour.hue == 36000 ? 0.0f : colour.hue / 6000.0f;
    const float s = colour.saturation / float(kFull);
    const float v = colour.value / float(kFull);
    const int sector = int(h);
    const float f = h - sector;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    float r = v, g = t, b = p;
    switch (sector) {
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    case 5: r = v; g = p; b = q; break;
    default: break;
    }
    return {narrow(round16(r)), narrow(round16(g)), narrow(round16(b))};
}

} // namespace

Rgb lighter(Rgb colour, int percent)
{
    Hsv hsv = toHsv(colour);
    const long long value = static_cast<long long>(hsv.value) * percent / 100;
    // Grey 192 has the value 49344; at 150 percent that is 74016, 8481 past full. Its saturation
    // is already 0 and is held there, so the result is white.
    if (value > kFull) {
        hsv.saturation = int(std::max<long long>(hsv.saturation - (value - kFull), 0));
        hsv.value = kFull;
    } else {
        hsv.value = int(value);
    }
    return toRgb(hsv);
}

Rgb darker(Rgb colour, int percent)
{
    Hsv hsv = toHsv(colour);
    // The percentage divides, so it must not be 0: at 300, grey 192 goes from 49344 to 16448,
    // which is grey 64.
    hsv.value = hsv.value * 100 / percent;
    return toRgb(hsv);
}

Rgb shadeOf(Shade shade, Rgb face, Rgb accent)
{
    switch (shade) {
    case Shade::Face:
        return face;
    case Shade::Light:
        return lighter(face, 150);
    case Shade::Dark:
        return darker(face, 150);
    case Shade::Shadow:
        return darker(face, 300);
    case Shade::Behind:
        return darker(face, 115);
    case Shade::Accent:
        return accent;
    }
    return face;
}

} // namespace korvello
