#pragma once
// Where description twips meet Qt's pixels.

#include "model/Description.h"
#include "model/Rules.h"
#include "model/Units.h"

#include <QRect>
#include <QString>

#include <cmath>
#include <string_view>

namespace korvello::platform {

inline QRect pixelRect(const ControlDesc& control)
{
    return {pixelsFromTwips(control.left), pixelsFromTwips(control.top), pixelsFromTwips(control.width),
            pixelsFromTwips(control.height)};
}

inline QRect pixelRect(const Rect& twips)
{
    return {pixelsFromTwips(twips.left), pixelsFromTwips(twips.top), pixelsFromTwips(twips.width),
            pixelsFromTwips(twips.height)};
}

// A fractional twip position on the nearest whole pixel.
inline int nearestPixel(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

// Captions are UTF-8 in the descriptions.
inline QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace korvello::platform
