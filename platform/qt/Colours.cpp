#include "platform/qt/Colours.h"

#include <QGuiApplication>
#include <QPalette>

namespace korvello::platform {

QColor resolve(Colour colour)
{
    if (!colour.isSystem())
        return QColor(colour.red(), colour.green(), colour.blue());
    const QPalette palette = QGuiApplication::palette();
    switch (static_cast<SystemColour>(colour.systemIndex())) {
    case SystemColour::WindowBackground:
        return palette.color(QPalette::Base);
    case SystemColour::WindowText:
        return palette.color(QPalette::Text);
    case SystemColour::ButtonFace:
        return palette.color(QPalette::Button);
    case SystemColour::ButtonText:
        return palette.color(QPalette::ButtonText);
    }
    return palette.color(QPalette::WindowText);
}

} // namespace korvello::platform
