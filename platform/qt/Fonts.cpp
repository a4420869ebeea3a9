#include "platform/qt/Fonts.h"

#include "platform/qt/Geometry.h"

#include <QFontInfo>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace korvello::platform {

namespace {

// A face the descriptions name, the installed families drawn in its place
// (best first), and the Debian package that installs the first of them.
struct StandIn {
    QString face;
    QStringList families;
    QString package;
};

const std::vector<StandIn>& standIns()
{
    static const std::vector<StandIn> table{
        // Liberation Sans has Arial's metrics, so texts wrap as they were laid out.
        {"Arial", {"Liberation Sans"}, "fonts-liberation2"},
        {"MS Sans Serif", {"Liberation Sans"}, "fonts-liberation2"},
        // A geometric face with circular O and G, in a bold that matches the titles.
        {"AvantGarde Md BT", {"TeX Gyre Adventor", "URW Gothic"}, "fonts-texgyre"},
    };
    return table;
}

// "a", "a and b", "a, b and c".
QString listed(const QStringList& items)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

} // namespace

void registerFontSubstitutes()
{
    for (const StandIn& standIn : standIns())
        QFont::insertSubstitutions(standIn.face, standIn.families);
}

void reportMissingFonts()
{
    QStringList families;
    QStringList packages;
    for (const StandIn& standIn : standIns()) {
        const QString drawnIn = QFontInfo(QFont(standIn.face)).family();
        const QString& wanted = standIn.families.front();
        if (drawnIn != standIn.face && drawnIn != wanted && !families.contains(wanted)) {
            families << wanted;
            packages << standIn.package;
        }
    }
    if (families.isEmpty())
        return;
    const bool one = families.size() == 1;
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
