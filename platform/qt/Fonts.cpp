/*
 * Lends Qt look-alike families for the faces in kFontStandIns, names the missing ones on standard
 * error, and turns described fonts into QFont. registerFontSubstitutes() has to run before
 * reportMissingFonts(), which judges by the family Qt really resolves each face to.
 */
#include "platform/qt/Fonts.h"

#include "model/FontStandIns.h"
#include "platform/qt/Geometry.h"

#include <QFontInfo>
#include <QStringList>

#include <cstdio>

namespace korvello::platform {

namespace {

// "a", "a and b", "a, b and c".
QString listed(const QStringList& items)
{
    // An empty list gives an empty string and must not get past this line, since last() needs an
    // item.
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

} // namespace

void registerFontSubstitutes()
{
    for (const FontStandIn& standIn : kFontStandIns)
        for (const std::string_view family : standIn.families)
            if (!family.empty())
                QFont::insertSubstitution(toQString(standIn.face), toQString(family));
}

void reportMissingFonts()
{
    QStringList families;
    QStringList packages;
    for (const FontStandIn& standIn : kFontStandIns) {
        const QString face = toQString(standIn.face);
        const QString drawnIn = QFontInfo(QFont(face)).family();
        const QString wanted = toQString(standIn.debianFamily);
        if (drawnIn != face && drawnIn != wanted && !families.contains(wanted)) {
            families << wanted;
            packages << toQString(standIn.debianPackage);
        }
    }
    if (families.isEmpty())
        return;
    const bool one = families.size() == 1;
    // One arg() call fills all places in a single pass, so a percent sign in a name is not taken
    // for a place.
    const QString line = QStringLiteral("korvello: the font%1 %2 %3 not installed, so texts will not look as "
                                        "designed; install the Debian package%1 %4.\n")
                             .arg(one ? QString() : QStringLiteral("s"), listed(families),
                                  one ? QStringLiteral("is") : QStringLiteral("are"), listed(packages));
    std::fputs(line.toUtf8().constData(), stderr);
}

QFont toQFont(const Font& font)
{
    QFont result(toQString(font.face));
    result.setPixelSize(font.pixelHeight());
    result.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    return result;
}

} // namespace korvello::platform
