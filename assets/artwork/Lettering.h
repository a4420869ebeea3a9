#pragma once
// Lettering for the colour pictures: the typefaces, setting a line of text
// into a box of picture pixels, and the three painted styles (golden title,
// bronze-extruded name, flat colour).
//
// Every line is turned into an outline path and filled with antialiasing, so
// the result depends only on the font files' outlines, never on the system's
// hinting or font-merging settings.

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

namespace korvello::artwork {

enum class Face {
    Title,             // geometric sans, bold: circular O and G, straight-barred G
    Geometric,         // the same family, regular weight
    Name,              // serif, bold; condensed by the setting's squeeze
    Sans,              // plain sans-serif
    SansBold,
    SansCondensedBold, // plain sans-serif, condensed cut
};

// The first required font family that is not installed, or an empty string.
QString missingFontFamily();

// A box of whole picture pixels; both ends of each range are inside it.
QRectF pixelBox(int left, int right, int top, int bottom);

enum class Vertical {
    Ink,           // the line's ink, descenders included, fills the box's height
    CapToBaseline, // the tallest letter's top to the baseline fills it; descenders hang below
};

enum class Horizontal {
    Natural, // letters at their own proportions (times squeeze), centred across the box
    Track,   // proportions kept (times squeeze); letter spacing makes the ink fill the width
    Stretch, // the ink is scaled horizontally to fill the width
};

struct Setting {
    Vertical vertical = Vertical::Ink;
    Horizontal horizontal = Horizontal::Natural;
    double squeeze = 1.0; // horizontal scale relative to the vertical one
};

// The outline of `text` in `face`, placed in `box` as `setting` says.
QPainterPath setLine(const QString& text, Face face, const QRectF& box, Setting setting);

// `path` scaled uniformly to fit inside `box` and centred in it; for lines
// turned before they are placed.
QPainterPath fitInside(const QPainterPath& path, const QRectF& box);

// Golden lettering smoothed into the background, with a faint dark shadow
// falling 1 pixel to the lower right.
void paintTitle(QPainter& painter, const QPainterPath& letters, const QColor& gold);

// Ivory letter faces with a thin dark outline, over a bronze extrusion that
// recedes `depth` pixels up and to the right.
void paintName(QPainter& painter, const QPainterPath& faces, int depth);

// Plain lettering in one colour.
void paintFlat(QPainter& painter, const QPainterPath& letters, const QColor& colour);

} // namespace korvello::artwork
