#include "platform/Fonts.h"

#include "platform/Geometry.h"

#include <QStringList>

namespace korvello::platform {

void registerFontSubstitutes()
{
    // Liberation Sans has Arial's metrics, so texts wrap as they were laid out.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    // A geometric face with circular O and G, in a bold that matches the titles.
    QFont::insertSubstitutions(QStringLiteral("AvantGarde Md BT"),
                               QStringList{QStringLiteral("TeX Gyre Adventor"), QStringLiteral("URW Gothic")});
}

QFont toQFont(const Font& font)
{
    QFont result(toQString(font.face));
    result.setPixelSize(font.pixelHeight());
    result.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    return result;
}

} // namespace korvello::platform
