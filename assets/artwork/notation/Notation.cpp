// Draws the four lesson pictures: one system of notation above tablature.
//
// Everything straight (lines, stems, beams, bar lines, repeat signs) is an
// exact rectangle of whole pixels. The clef and the time signature are
// filled from the outlines of LilyPond's Emmentaler font, unhinted and
// without antialiasing, so the result does not depend on the system's font
// settings. Note heads, the quarter rest and the small digits and letters are
// pixel patterns (PixelGlyphs.h).
//
// Sections: the sheet (pixel operations), music glyphs from Emmentaler,
// the system's frame (lines, bars, clef, repeat), the music, and the entry
// point.

#include "Notation.h"

#include "PixelGlyphs.h"
#include "Score.h"
#include "model/PictureAssets.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace korvello::artwork {

namespace {

// ---------------------------------------------------------------- the sheet

// A white sheet of the picture's size, drawn in RGB and turned into one bit
// per pixel at the end, so that QPainter's path filling can be used freely.
class Sheet {
public:
    Sheet(int width, int height)
        : m_image(width, height, QImage::Format_RGB32)
    {
        m_image.fill(Qt::white);
    }

    void ink(int x, int y, int width, int height) { fill(x, y, width, height, Qt::black); }
    void erase(int x, int y, int width, int height) { fill(x, y, width, height, Qt::white); }

    template <typename Rows>
    void pattern(int x, int y, const Rows& rows)
    {
        for (int row = 0; row < int(rows.size()); ++row)
            for (int column = 0; column < int(rows[row].size()); ++column)
                if (rows[row][column] == '#')
                    ink(x + column, y + row, 1, 1);
    }

    // A pixel is inked when its centre lies inside the path.
    void fillPath(const QPainterPath& path)
    {
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillPath(path, Qt::black);
    }

    // Index 0 black ink, index 1 white paper. Every byte is set, the
    // padding at the end of each scan line too (QImage::fill leaves the
    // padding bytes as they were allocated), so equal pictures give equal
    // bytes.
    QImage toMono() const
    {
        QImage mono(m_image.width(), m_image.height(), QImage::Format_Mono);
        mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        std::memset(mono.bits(), 0xff, size_t(mono.sizeInBytes()));
        for (int y = 0; y < m_image.height(); ++y)
            for (int x = 0; x < m_image.width(); ++x)
                if (qGray(m_image.pixel(x, y)) < 128)
                    mono.setPixel(x, y, 0);
        return mono;
    }

private:
    void fill(int x, int y, int width, int height, Qt::GlobalColor colour)
    {
        QPainter painter(&m_image);
        painter.fillRect(QRect(x, y, width, height), colour);
    }

    QImage m_image;
};

// ------------------------------------------------- music glyphs (Emmentaler)

// Emmentaler draws one staff space as 250 font units; loading the font at a
// pixel size of 1000 gives outlines in font units, scaled down here.
constexpr double kFontUnitsPerStaffSpace = 250.0;
constexpr char32_t kTrebleClef = 0xE085;

QString emmentalerPath()
{
    // lilypond-fonts installs under a folder named after LilyPond's version.
    // The 11-point design is the heaviest of Emmentaler's optical sizes; its
    // thin strokes still make whole pixels at six pixels to the staff space.
    const QDir root(QStringLiteral("/usr/share/lilypond"));
    const QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& version : versions) {
        const QString path = root.filePath(version + QStringLiteral("/fonts/otf/emmentaler-11.otf"));
        if (QFile::exists(path))
            return path;
    }
    throw std::runtime_error("Emmentaler not found under /usr/share/lilypond (Debian package lilypond-fonts)");
}

// Loaded afresh for each picture rather than kept in a static, which would
// outlive the QGuiApplication that the font engine needs.
QRawFont loadEmmentaler()
{
    QRawFont font(emmentalerPath(), 1000.0, QFont::PreferNoHinting);
    if (!font.isValid())
        throw std::runtime_error("Emmentaler could not be loaded");
    return font;
}

// The outline of one glyph in pixels at our staff space, origin on the
// glyph's reference point (for the clef: on the G line).
QPainterPath musicGlyph(const QRawFont& font, char32_t character)
{
    const QString text = QString::fromUcs4(&character, 1);
    const QList<quint32> indexes = font.glyphIndexesForString(text);
    if (indexes.size() != 1 || indexes.front() == 0)
        throw std::runtime_error("Emmentaler lacks a glyph this picture needs");
    const double scale = kStaffSpace / kFontUnitsPerStaffSpace;
    return QTransform::fromScale(scale, scale).map(font.pathForGlyph(indexes.front()));
}

// Moves `glyph` so that its outline is centred on the pixel box `box`.
QPainterPath centredIn(const QPainterPath& glyph, const QRect& box)
{
    const QRectF bounds = glyph.boundingRect();
    const double dx = box.x() + (box.width() - bounds.width()) / 2 - bounds.left();
    const double dy = box.y() + (box.height() - bounds.height()) / 2 - bounds.top();
    return QTransform::fromTranslate(dx, dy).map(glyph);
}

// ------------------------------------------------------ rows of the system

struct Rows {
    int staffTop;

    int staffLine(int index) const { return staffTop + index * kStaffSpace; } // 0 = top
    int tabTop() const { return staffTop + kStaffToTab; }
    int string(int number) const { return tabTop() + (number - 1) * kStringSpacing; }
    int systemBottom() const { return tabTop() + kTabHeight; }

    // Each diatonic step is half a staff space: 3 rows. The top line is F5.
    int pitch(std::string_view name) const
    {
        static constexpr std::string_view kLetters = "CDEFGAB";
        const int step = int(kLetters.find(name[0])) + 7 * (name[1] - '0');
        const int topLineStep = 3 + 7 * 5;
        return staffTop + (topLineStep - step) * kStaffSpace / 2;
    }
};

// ------------------------------------------------------ the system's frame

void drawLinesAndBars(Sheet& sheet, const SystemLayout& layout, const Rows& rows)
{
    const int span = layout.right - layout.left + 1;
    for (int line = 0; line < 5; ++line)
        sheet.ink(layout.left, rows.staffLine(line), span, 1);
    for (int string = 1; string <= 6; ++string)
        sheet.ink(layout.left, rows.string(string), span, 1);

    const int height = rows.systemBottom() - rows.staffTop + 1;
    sheet.ink(layout.left, rows.staffTop, 1, height);
    for (int column : layout.barLines)
        sheet.ink(column, rows.staffTop, 1, height);
}

// Dots, a white column, a thin line, a white column and a thick line of 3
// ending at `layout.right`.
void drawEndRepeat(Sheet& sheet, const SystemLayout& layout, const Rows& rows)
{
    const int height = rows.systemBottom() - rows.staffTop + 1;
    const int thick = layout.right - 2;
    const int thin = thick - 2;
    const int dots = thin - 4;
    sheet.ink(thick, rows.staffTop, 3, height);
    sheet.ink(thin, rows.staffTop, 1, height);

    // Staff: the middles of the second and third spaces. Tablature: one dot on
    // the third string and one a staff space below it, in the space above the
    // fourth string.
    const int dotCentres[] = {
        rows.staffLine(1) + kStaffSpace / 2,
        rows.staffLine(2) + kStaffSpace / 2,
        rows.string(3),
        rows.string(3) + kStaffSpace,
    };
    for (int centre : dotCentres)
        sheet.ink(dots, centre - 1, 3, 3);
}

void drawClefAndTime(Sheet& sheet, const SystemLayout& layout, const Rows& rows)
{
    // The clef starts 6 columns right of the left line with its reference
    // point on the G line; it reaches about 10 rows above the staff and 8
    // below.
    const QRawFont font = loadEmmentaler();
    QPainterPath clef = musicGlyph(font, kTrebleClef);
    const QRectF clefBounds = clef.boundingRect();
    clef = QTransform::fromTranslate(layout.left + 6 - std::floor(clefBounds.left()),
                                     rows.staffLine(3))
               .map(clef);
    sheet.fillPath(clef);

    // 2 over 4, each digit filling half the staff, 27 columns from the line.
    const QRect upper(layout.left + 27, rows.staffTop, 9, kStaffHeight / 2 + 1);
    const QRect lower(layout.left + 27, rows.staffLine(2), 9, kStaffHeight / 2 + 1);
    sheet.fillPath(centredIn(musicGlyph(font, U'2'), upper));
    sheet.fillPath(centredIn(musicGlyph(font, U'4'), lower));
}

void drawTabLetters(Sheet& sheet, const SystemLayout& layout, const Rows& rows)
{
    // T centred on the second string, A between the third and fourth, B on
    // the fifth. The strings are cleared behind the letters to keep them
    // legible.
    const int x = layout.left + 7;
    const int tops[] = {
        rows.string(2) - kTabLetterHeight / 2,
        (rows.string(3) + rows.string(4)) / 2 - kTabLetterHeight / 2,
        rows.string(5) - kTabLetterHeight / 2,
    };
    for (int letter = 0; letter < 3; ++letter) {
        sheet.erase(x - 1, tops[letter], kTabLetterWidth + 2, kTabLetterHeight);
        sheet.pattern(x, tops[letter], kTabLetters[letter]);
    }
}

// ---------------------------------------------------------------- the music

constexpr int kBeamThickness = 3;
constexpr int kBeamGap = 2;          // white rows between the two beams
constexpr int kShortestStem = 21;    // rows from the head's middle to the stem's end
constexpr int kQuarterStem = 21;
constexpr int kLargestBeamSlant = 4; // rows over a whole group

int headLeft(Stem stem, int stemColumn)
{
    return stem == Stem::Down ? stemColumn : stemColumn - (kNoteHeadWidth - 1);
}

void drawHead(Sheet& sheet, Stem stem, int stemColumn, int row, bool ledgerLine, const Rows& rows)
{
    const int left = headLeft(stem, stemColumn);
    sheet.pattern(left, row - kNoteHeadHeight / 2, kNoteHead);
    if (ledgerLine) {
        // 11 columns centred on the head, one staff space above the staff.
        sheet.ink(left + kNoteHeadWidth / 2 - 5, rows.staffTop - kStaffSpace, 11, 1);
    }
}

void drawFretNumber(Sheet& sheet, Stem stem, const ScoreNote& note, const Rows& rows)
{
    // The number's left edge is the stem for stems down and the head's left
    // edge for stems up; the string is cleared one column either side of it.
    if (note.fret < 0 || note.fret > 9)
        throw std::out_of_range("only single-digit frets are drawn");
    const int left = headLeft(stem, note.stemColumn);
    const int line = rows.string(note.string);
    sheet.erase(left - 1, line, kTabDigitWidth + 2, 1);
    sheet.pattern(left, line - kTabDigitHeight / 2, kTabDigits[note.fret]);
}

void drawFinger(Sheet& sheet, Stem stem, int stemColumn, int finger, int top)
{
    sheet.pattern(headLeft(stem, stemColumn) + 2, top, kFingerDigits[finger - 1]);
}

// Rows of a sixteenth group's outer beam edge at its first and last stem:
// slanted with the melody (by at most kLargestBeamSlant) and placed so that
// the shortest stem is kShortestStem long.
struct BeamLine {
    int firstColumn, lastColumn;
    int firstEdge, lastEdge;

    int edgeAt(int column) const
    {
        const double t = double(column - firstColumn) / (lastColumn - firstColumn);
        return int(std::lround(firstEdge + t * (lastEdge - firstEdge)));
    }
};

BeamLine beamFor(const ScoreEvent& group, const Rows& rows)
{
    const ScoreNote& first = group.notes.front();
    const ScoreNote& last = group.notes.back();
    const int slant = std::clamp(rows.pitch(last.pitch) - rows.pitch(first.pitch),
                                 -kLargestBeamSlant, kLargestBeamSlant);
    BeamLine beam{first.stemColumn, last.stemColumn, 0, slant};
    // With the first edge at 0, find how far the beam must move so that the
    // note nearest to it keeps the shortest stem.
    int shift = group.stem == Stem::Down ? INT_MIN : INT_MAX;
    for (const ScoreNote& note : group.notes) {
        const int row = rows.pitch(note.pitch);
        const int edge = beam.edgeAt(note.stemColumn);
        if (group.stem == Stem::Down)
            shift = std::max(shift, row + kShortestStem - edge);
        else
            shift = std::min(shift, row - kShortestStem - edge);
    }
    beam.firstEdge += shift;
    beam.lastEdge += shift;
    return beam;
}

void drawBeams(Sheet& sheet, Stem stem, const BeamLine& beam)
{
    // The outer beam ends the stems; the inner one lies towards the heads.
    const int towardsHeads = stem == Stem::Down ? -1 : 1;
    for (int column = beam.firstColumn; column <= beam.lastColumn; ++column) {
        const int edge = beam.edgeAt(column);
        for (int beamIndex = 0; beamIndex < 2; ++beamIndex) {
            const int outer = edge + towardsHeads * beamIndex * (kBeamThickness + kBeamGap);
            const int inner = outer + towardsHeads * (kBeamThickness - 1);
            sheet.ink(column, std::min(outer, inner), 1, kBeamThickness);
        }
    }
}

void drawStem(Sheet& sheet, int column, int headRow, int endRow)
{
    sheet.ink(column, std::min(headRow, endRow), 1, std::abs(endRow - headRow) + 1);
}

// The one-bar repeat: a thick slash rising to the right from `bottom` to
// `top`, a dot at its upper left and one at its lower right; 15 columns from
// `left`.
void drawBarRepeat(Sheet& sheet, int left, int top, int bottom, int upperDot, int lowerDot)
{
    for (int row = top; row <= bottom; ++row) {
        const int offset = int(std::lround(double(bottom - row) * 6 / (bottom - top)));
        sheet.ink(left + 3 + offset, row, 4, 1);
    }
    sheet.ink(left, upperDot - 1, 3, 3);
    sheet.ink(left + 12, lowerDot - 1, 3, 3);
}

void drawMusic(Sheet& sheet, const PatternScore& score, const Rows& rows, int number)
{
    // Pattern 4 prints its fingering in two rows: below the staff for stems
    // up and above it for stems down. Pattern 3 puts each digit 3 white rows
    // above its head.
    const int fingerRowBelow = rows.staffLine(4) + 5;
    const int fingerRowAbove = rows.staffTop - 3 - kFingerDigitHeight + 1;

    for (const ScoreEvent& event : score.events) {
        switch (event.kind) {
        case ScoreEvent::Kind::QuarterRest:
            sheet.pattern(event.column, rows.staffTop + 4, kQuarterRest);
            continue;
        case ScoreEvent::Kind::BarRepeat:
            drawBarRepeat(sheet, event.column, rows.staffLine(1) - 1, rows.staffLine(3) + 1,
                          rows.staffLine(1) + 3, rows.staffLine(2) + 3);
            drawBarRepeat(sheet, event.column, rows.string(2) + 1, rows.string(5) - 1,
                          rows.string(2) + 4, rows.string(4) + 5);
            continue;
        case ScoreEvent::Kind::BeamedSixteenths:
        case ScoreEvent::Kind::QuarterNote:
            break;
        }

        const bool beamed = event.kind == ScoreEvent::Kind::BeamedSixteenths;
        BeamLine beam{};
        if (beamed) {
            beam = beamFor(event, rows);
            drawBeams(sheet, event.stem, beam);
        }
        for (const ScoreNote& note : event.notes) {
            const int row = rows.pitch(note.pitch);
            const bool ledger = row <= rows.staffTop - kStaffSpace;
            drawHead(sheet, event.stem, note.stemColumn, row, ledger, rows);
            const int quarterEnd = event.stem == Stem::Down ? row + kQuarterStem : row - kQuarterStem;
            drawStem(sheet, note.stemColumn, row, beamed ? beam.edgeAt(note.stemColumn) : quarterEnd);
            drawFretNumber(sheet, event.stem, note, rows);
            if (note.finger == 0)
                continue;
            int top = 0;
            if (number == 4)
                top = event.stem == Stem::Up ? fingerRowBelow : fingerRowAbove;
            else
                top = row - kNoteHeadHeight / 2 - 3 - kFingerDigitHeight;
            drawFinger(sheet, event.stem, note.stemColumn, note.finger, top);
        }
    }
}

} // namespace

// ---------------------------------------------------------- the entry point

QImage drawPatternNotation(int number)
{
    const PatternScore& score = patternScore(number);
    const SystemLayout& layout = score.layout;
    Q_ASSERT([&] {
        const auto* asset = findPictureAsset("Pattern" + std::to_string(number) + "Notation");
        return asset && asset->width == layout.width && asset->height == layout.height;
    }());

    Sheet sheet(layout.width, layout.height);
    const Rows rows{layout.staffTop};
    drawLinesAndBars(sheet, layout, rows);
    drawEndRepeat(sheet, layout, rows);
    drawClefAndTime(sheet, layout, rows);
    drawTabLetters(sheet, layout, rows);
    drawMusic(sheet, score, rows, number);
    return sheet.toMono();
}

} // namespace korvello::artwork
