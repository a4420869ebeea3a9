#pragma once
// Where description twips and the core's pixels meet Qt's.

#include "model/Description.h"
#include "model/Geometry.h"
#include "model/Rules.h"
#include "model/Units.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>

#include <string_view>

namespace korvello::platform {

inline QRect toQRect(const Rect& pixels) { return {pixels.left, pixels.top, pixels.width, pixels.height}; }


// A rectangle in twips, in whole pixels.
inline QRect pixelRect(const Rect& twips)
{
    return {pixelsFromTwips(twips.left), pixelsFromTwips(twips.top), pixelsFromTwips(twips.width),
            pixelsFromTwips(twips.height)};
}

// The core's pixels as Qt's, and back.
inline QPoint toQPoint(Point pixels) { return {pixels.x, pixels.y}; }
inline Point toPoint(QPoint pixels) { return {pixels.x(), pixels.y()}; }
inline Margins toMargins(const QMargins& m) { return {m.left(), m.top(), m.right(), m.bottom()}; }

// Captions are UTF-8 in the descriptions.
inline QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace korvello::platform
