#include "Lettering.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <stdexcept>

namespace korvello::artwork {

namespace {

// Lines are built at this pixel size and then scaled into their boxes: large
// enough that outlines are exact, and a pixel size, so no dpi enters.
constexpr int kDesignPixels = 200;

struct FaceSpec {
    const char* family;
    bool bold;
};

// All from fonts-texgyre, whose GUST licence allows free use.
FaceSpec faceSpec(Face face)
{
    switch (face) {
    case Face::Title: return {"TeX Gyre Adventor", true};
    case Face::Geometric: return {"TeX Gyre Adventor", false};
    case Face::Name: return {"TeX Gyre Termes", true};
    case Face::Sans: return {"TeX Gyre Heros", false};
    case Face::SansBold: return {"TeX Gyre Heros", true};
    case Face::SansCondensedBold: return {"TeX Gyre Heros Cn", true};
    }
    throw std::logic_error("unknown face");
}

QFont font(Face face, double letterSpacing = 0)
{
    const FaceSpec wanted = faceSpec(face);
    QFont font;
    font.setFamilies({QString::fromLatin1(wanted.family)});
    font.setBold(wanted.bold);
    font.setPixelSize(kDesignPixels);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

QPainterPath outline(const QString& text, Face face, double letterSpacing = 0)
{
    QPainterPath path;
    path.addText(0, 0, font(face, letterSpacing), text);
    return path;
}

} // namespace

QString missingFontFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (Face face : {Face::Title, Face::Geometric, Face::Name, Face::Sans, Face::SansBold,
                      Face::SansCondensedBold}) {
        const QString family = QString::fromLatin1(faceSpec(face).family);
        if (!installed.contains(family) || QFontInfo(font(face)).family() != family)
            return family;
    }
    return {};
}

QRectF pixelBox(int left, int right, int top, int bottom)
{
    return QRectF(left, top, right - left + 1, bottom - top + 1);
}

QPainterPath setLine(const QString& text, Face face, const QRectF& box, Setting setting)
{
    QPainterPath path = outline(text, face);
    QRectF ink = path.boundingRect();
    const double top = ink.top();
    const double bottom = setting.vertical == Vertical::Ink ? ink.bottom() : 0.0; // y 0 is the baseline
    const double scaleY = box.height() / (bottom - top);
    double scaleX = scaleY * setting.squeeze;

    if (setting.horizontal == Horizontal::Track) {
        // Spacing adds the same amount after every letter, so the ink width
        // grows linearly with it: two measurements give the spacing we need.
        const double spaced = outline(text, face, 10.0).boundingRect().width();
        const double perUnit = (spaced - ink.width()) / 10.0;
        // A single letter has no gaps to widen; it is stretched instead.
        if (perUnit > 0) {
            const double spacing = (box.width() / scaleX - ink.width()) / perUnit;
            path = outline(text, face, spacing);
            ink = path.boundingRect();
        }
    }
    if (setting.horizontal != Horizontal::Natural)
        scaleX = box.width() / ink.width();

    const double left = setting.horizontal == Horizontal::Natural
        ? box.center().x() - ink.width() * scaleX / 2
        : box.left();
    QTransform place;
    place.translate(left, box.top());
    place.scale(scaleX, scaleY);
    place.translate(-ink.left(), -top);
    return place.map(path);
}

QPainterPath fitInside(const QPainterPath& path, const QRectF& box)
{
    const QRectF ink = path.boundingRect();
    const double scale = std::min(box.width() / ink.width(), box.height() / ink.height());
    QTransform place;
    place.translate(box.center().x(), box.center().y());
    place.scale(scale, scale);
    place.translate(-ink.center().x(), -ink.center().y());
    return place.map(path);
}

void paintTitle(QPainter& painter, const QPainterPath& letters, const QColor& gold)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.fillPath(letters.translated(1, 1), QColor(0, 0, 0x10, 120));
    painter.fillPath(letters, gold);
    painter.restore();
}

void paintName(QPainter& painter, const QPainterPath& faces, int depth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);

    // The extrusion is the face outline repeated in half-pixel steps, farthest
    // first: golden brown at the back, darkening to brown next to the face.
    const QColor back(0xB0, 0x86, 0x38);
    const QColor front(0x44, 0x37, 0x20);
    const int steps = depth * 2;
    for (int step = steps; step >= 1; --step) {
        const double t = double(step - 1) / std::max(steps - 1, 1);
        const QColor colour = QColor::fromRgbF(front.redF() + (back.redF() - front.redF()) * t,
                                               front.greenF() + (back.greenF() - front.greenF()) * t,
                                               front.blueF() + (back.blueF() - front.blueF()) * t);
        painter.fillPath(faces.translated(step * 0.5, -step * 0.5), colour);
    }

    // A thin dark outline, half of which the face then covers.
    painter.strokePath(faces, QPen(QColor(0x20, 0x18, 0x0C), 1.4, Qt::SolidLine, Qt::RoundCap,
                                   Qt::RoundJoin));
    const QRectF bounds = faces.boundingRect();
    QLinearGradient ivory(bounds.topLeft(), bounds.bottomLeft());
    ivory.setColorAt(0, QColor(0xFF, 0xFF, 0xE2));
    ivory.setColorAt(1, QColor(0xFF, 0xF4, 0xDE));
    painter.fillPath(faces, ivory);
    painter.restore();
}

void paintFlat(QPainter& painter, const QPainterPath& letters, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(letters, colour);
    painter.restore();
}

} // namespace korvello::artwork
