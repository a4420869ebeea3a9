/*
 * Converts between the core's Rgb and QColor, and gives the core's colour rules a fresh reading of
 * the application palette on each call, keeping nothing between calls.
 */
#include "platform/qt/Colours.h"

#include <QGuiApplication>
#include <QPalette>

namespace korvello::platform {

Scheme desktopScheme()
{
    const QPalette palette = QGuiApplication::palette();
    // Designated initialisers must stay in the order Scheme declares its members.
    return {.windowBackground = toRgb(palette.color(QPalette::Base)),
            .windowText = toRgb(palette.color(QPalette::Text)),
            .buttonFace = toRgb(palette.color(QPalette::Button)),
            .buttonText = toRgb(palette.color(QPalette::ButtonText))};
}

QColor toQColor(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// Alpha is dropped, so a translucent colour comes back from toQColor() opaque.
Rgb toRgb(const QColor& colour) { return {colour.red(), colour.green(), colour.blue()}; }

QColor resolve(Colour colour) { return toQColor(korvello::resolve(colour, desktopScheme())); }

QtTextColours readableColours(Colour text, Colour ground, double minimum)
{
    // Text and ground are resolved against one reading of the scheme; an opaque label fills with
    // the ground returned here, not its own.
    const TextColours colours = readable(text, ground, desktopScheme(), minimum);
    return {toQColor(colours.text), toQColor(colours.ground)};
}

} // namespace korvello::platform
