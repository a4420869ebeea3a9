/*
 * Builds the core's scheme from four roles of the application's palette and converts colours both
 * ways; toRgb() drops the alpha, so a translucent colour comes back from toQColor() opaque.
 */
#include "platform/qt/Colours.h"

#include <QGuiApplication>
#include <QPalette>

namespace korvello::platform {

Scheme desktopScheme()
{
    const QPalette palette = QGuiApplication::palette();
    return {.windowBackground = toRgb(palette.color(QPalette::Base)),
            .windowText = toRgb(palette.color(QPalette::Text)),
            .buttonFace = toRgb(palette.color(QPalette::Button)),
            .buttonText = toRgb(palette.color(QPalette::ButtonText))};
}

QColor toQColor(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

Rgb toRgb(const QColor& colour) { return {colour.red(), colour.green(), colour.blue()}; }

} // namespace korvello::platform
