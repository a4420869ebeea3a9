#pragma once
// Windows ICO files of 4-bit images with transparency masks, written byte by
// byte for the same reason as the BMP files.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

#include <array>

namespace korvello::artwork {

// The standard 16-colour palette every image of the icon file uses, index 0
// black to 15 white.
inline constexpr std::array<QRgb, 16> kIconPalette = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
    0xFF008080, 0xFF808080, 0xFFC0C0C0, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
    0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// An icon file holding `images` in the order given, each stored as a 4-bit
// image with a 1-bit AND mask. A pixel with alpha 0 is transparent (mask bit
// 1, colour index 0); every other pixel must be opaque and exactly one of the
// palette's colours. Widths and heights are 1 to 255 pixels.
// Throws std::invalid_argument naming the first pixel that breaks this.
QByteArray icoFile(const QList<QImage>& images);

// An icon file holding `images` (1 to 256 pixels a side) in the order given,
// each stored as a PNG of 32-bit colour with alpha: what a desktop shows at
// its larger sizes without blurring or losing colours.
QByteArray pngIcoFile(const QList<QImage>& images);

} // namespace korvello::artwork
