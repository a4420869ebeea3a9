// The four lesson pictures, read back pixel by pixel: the frame of each system
// (lines, bars, end repeat, clef, time signature, TAB) and every note of the
// music, transcribed here independently of the drawing code's own score.
//
// Rows and columns are pixels of the picture. A note's row is that of its
// written pitch: the staff's top line is F5 and each diatonic step is 3 rows.

#include "assets/artwork/notation/Notation.h"
#include "assets/artwork/notation/PixelGlyphs.h"

#include <QImage>
#include <QTest>

#include <array>
#include <optional>
#include <set>
#include <vector>

using korvello::artwork::drawPatternNotation;

namespace {

struct System {
    int picture;
    int width, height;
    std::array<int, 5> staffRows;
    std::array<int, 6> stringRows;
    int left, right;            // the lines' first and last columns
    std::vector<int> barLines;
    int dots, thin, thick;      // first columns of the end repeat's parts
    int whiteFrom, whiteTo;     // white columns at the right
};

const std::array<System, 4> kSystems = {{
    {1, 325, 124, {14, 20, 26, 32, 38}, {75, 84, 93, 102, 111, 120}, 3, 320, {226}, 312, 316, 318, 321, 324},
    {2, 402, 123, {13, 19, 25, 31, 37}, {74, 83, 92, 101, 110, 119}, 1, 397, {302}, 389, 393, 395, 398, 401},
    {3, 426, 135, {24, 30, 36, 42, 48}, {85, 94, 103, 112, 121, 130}, 4, 422, {185, 325}, 414, 418, 420, 423, 425},
    {4, 461, 125, {15, 21, 27, 33, 39}, {76, 85, 94, 103, 112, 121}, 4, 456, {214, 379}, 448, 452, 454, 457, 460},
}};

const System& systemOf(int picture) { return kSystems[picture - 1]; }

enum StemDir { Down, Up };

struct Note {
    int picture, bar, index;
    const char* pitch;
    int stem;          // stem column
    StemDir dir;
    int duration;      // 16 or 4
    int string, fret;
    int finger;        // 0: none printed
};

// The music as the lesson pages list it.
const std::vector<Note> kNotes = {
    {1, 1, 1, "E5", 72, Down, 16, 2, 5, 0},  {1, 1, 2, "F5", 99, Down, 16, 2, 6, 0},
    {1, 1, 3, "G5", 126, Down, 16, 2, 8, 0}, {1, 1, 4, "F5", 153, Down, 16, 2, 6, 0},
    {1, 1, 5, "E5", 178, Down, 4, 2, 5, 0},

    {2, 1, 1, "E5", 58, Down, 16, 2, 5, 0},  {2, 1, 2, "F5", 89, Down, 16, 2, 6, 0},
    {2, 1, 3, "G5", 119, Down, 16, 2, 8, 0}, {2, 1, 4, "F5", 150, Down, 16, 2, 6, 0},
    {2, 1, 5, "E5", 180, Down, 16, 2, 5, 0}, {2, 1, 6, "F5", 211, Down, 16, 2, 6, 0},
    {2, 1, 7, "G5", 241, Down, 16, 2, 8, 0}, {2, 1, 8, "F5", 272, Down, 16, 2, 6, 0},
    {2, 2, 1, "E5", 328, Down, 4, 2, 5, 0},

    {3, 1, 1, "E5", 61, Down, 16, 2, 5, 1},  {3, 1, 2, "F5", 74, Down, 16, 2, 6, 2},
    {3, 1, 3, "G5", 87, Down, 16, 2, 8, 4},  {3, 1, 4, "A5", 100, Down, 16, 1, 5, 1},
    {3, 1, 5, "B5", 116, Down, 16, 1, 7, 3}, {3, 1, 6, "A5", 132, Down, 16, 1, 5, 1},
    {3, 1, 7, "G5", 145, Down, 16, 2, 8, 4}, {3, 1, 8, "F5", 158, Down, 16, 2, 6, 2},
    {3, 2, 1, "E5", 197, Down, 16, 2, 5, 0}, {3, 2, 2, "F5", 210, Down, 16, 2, 6, 0},
    {3, 2, 3, "G5", 223, Down, 16, 2, 8, 0}, {3, 2, 4, "A5", 236, Down, 16, 1, 5, 0},
    {3, 2, 5, "B5", 252, Down, 16, 1, 7, 0}, {3, 2, 6, "A5", 268, Down, 16, 1, 5, 0},
    {3, 2, 7, "G5", 281, Down, 16, 2, 8, 0}, {3, 2, 8, "F5", 294, Down, 16, 2, 6, 0},
    {3, 3, 1, "E5", 346, Down, 4, 2, 5, 0},

    {4, 1, 1, "E4", 72, Up, 16, 4, 2, 1},    {4, 1, 2, "F4", 90, Up, 16, 4, 3, 2},
    {4, 1, 3, "G4", 109, Up, 16, 4, 5, 4},   {4, 1, 4, "A4", 127, Up, 16, 3, 2, 1},
    {4, 1, 5, "C5", 140, Down, 16, 3, 5, 4}, {4, 1, 6, "B4", 158, Down, 16, 3, 4, 3},
    {4, 1, 7, "A4", 177, Down, 16, 3, 2, 1}, {4, 1, 8, "B4", 195, Down, 16, 3, 4, 3},
    {4, 2, 1, "E4", 237, Up, 16, 4, 2, 0},   {4, 2, 2, "F4", 255, Up, 16, 4, 3, 0},
    {4, 2, 3, "G4", 274, Up, 16, 4, 5, 0},   {4, 2, 4, "A4", 292, Up, 16, 3, 2, 0},
    {4, 2, 5, "C5", 305, Down, 16, 3, 5, 0}, {4, 2, 6, "B4", 323, Down, 16, 3, 4, 0},
    {4, 2, 7, "A4", 342, Down, 16, 3, 2, 0}, {4, 2, 8, "B4", 360, Down, 16, 3, 4, 0},
    {4, 3, 1, "A4", 405, Up, 4, 3, 2, 1},
};

int pitchRow(const System& system, const char* pitch)
{
    const int step = QByteArray("CDEFGAB").indexOf(pitch[0]) + 7 * (pitch[1] - '0');
    const int f5 = 3 + 7 * 5;
    return system.staffRows[0] + 3 * (f5 - step);
}

bool ink(const QImage& image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixelIndex(x, y) == 0;
}

// Rows that carry a horizontal line in the note's neighbourhood: the staff,
// and the ledger line of a note above the staff.
std::set<int> lineRows(const System& system, const char* pitch = nullptr)
{
    std::set<int> rows(system.staffRows.begin(), system.staffRows.end());
    rows.insert(system.stringRows.begin(), system.stringRows.end());
    if (pitch && pitchRow(system, pitch) <= system.staffRows[0] - 6)
        rows.insert(system.staffRows[0] - 6);
    return rows;
}

// The ink in a rectangle, as its bounding box; empty when all is white.
QRect inkBounds(const QImage& image, int left, int top, int right, int bottom,
                const std::set<int>& skipRows = {})
{
    QRect bounds;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (!skipRows.count(y) && ink(image, x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

template <typename Rows>
bool matches(const QImage& image, int left, int top, const Rows& glyph)
{
    for (int row = 0; row < int(glyph.size()); ++row)
        for (int column = 0; column < int(glyph[row].size()); ++column)
            if (ink(image, left + column, top + row) != (glyph[row][column] == '#'))
                return false;
    return true;
}

// Rows of unbroken ink in `column` from `row` on, going down (+1) or up (-1).
int runLength(const QImage& image, int column, int row, int direction)
{
    int length = 0;
    while (ink(image, column, row + direction * (length + 1)))
        ++length;
    return length;
}

QByteArray describe(const Note& note)
{
    return QByteArray("Pattern") + QByteArray::number(note.picture) + "Notation bar "
           + QByteArray::number(note.bar) + " note " + QByteArray::number(note.index) + " ("
           + note.pitch + ", stem at " + QByteArray::number(note.stem) + ")";
}

} // namespace

class TestNotation : public QObject {
    Q_OBJECT

private:
    std::array<QImage, 4> m_pictures;
    const QImage& picture(int number) const { return m_pictures[number - 1]; }

private slots:
    void initTestCase()
    {
        for (int number = 1; number <= 4; ++number)
            m_pictures[number - 1] = drawPatternNotation(number);
    }

    void format_data()
    {
        QTest::addColumn<int>("number");
        for (const System& system : kSystems)
            QTest::addRow("Pattern%dNotation", system.picture) << system.picture;
    }

    // One bit per pixel, black ink at index 0 on white paper at index 1, and
    // the same bytes, scan-line padding included, on every drawing.
    void format()
    {
        QFETCH(int, number);
        const System& system = systemOf(number);
        const QImage& image = picture(number);
        QCOMPARE(image.size(), QSize(system.width, system.height));
        QCOMPARE(image.format(), QImage::Format_Mono);
        QCOMPARE(image.colorTable(), (QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));

        const QImage again = drawPatternNotation(number);
        QCOMPARE(again.bytesPerLine(), image.bytesPerLine());
        QVERIFY(std::equal(image.constBits(), image.constBits() + image.sizeInBytes(), again.constBits()));

        // Paper around the system: the top row and the rows below the tablature.
        QVERIFY(inkBounds(image, 0, 0, system.width - 1, 0).isEmpty());
        QVERIFY(inkBounds(image, 0, system.stringRows[5] + 1, system.width - 1, system.height - 1).isEmpty());
    }

    void frame_data() { format_data(); }

    // Lines, left line, bar lines, end repeat and the white columns after it.
    void frame()
    {
        QFETCH(int, number);
        const System& s = systemOf(number);
        const QImage& image = picture(number);
        const int top = s.staffRows[0];
        const int bottom = s.stringRows[5];

        // Between the left line and the clef, and just before the repeat dots,
        // a column holds the eleven lines and nothing else.
        std::vector<int> expectedRows(s.staffRows.begin(), s.staffRows.end());
        expectedRows.insert(expectedRows.end(), s.stringRows.begin(), s.stringRows.end());
        for (int column : {s.left + 2, s.dots - 2}) {
            std::vector<int> rows;
            for (int y = 0; y < image.height(); ++y)
                if (ink(image, column, y))
                    rows.push_back(y);
            QVERIFY2(rows == expectedRows, qPrintable(QString("column %1").arg(column)));
        }
        QCOMPARE(s.stringRows[0] - s.staffRows[4], 37);

        // Every line starts at the left line and runs into the thick line.
        for (int row : expectedRows) {
            QVERIFY2(!ink(image, s.left - 1, row), qPrintable(QString("row %1 before the left line").arg(row)));
            for (int x : {s.left, s.left + 5, s.dots - 12, s.right})
                QVERIFY2(ink(image, x, row), qPrintable(QString("row %1 column %2").arg(row).arg(x)));
        }

        // Full-height vertical lines, and in the gap between staff and
        // tablature nothing but them.
        std::vector<int> verticals{s.left};
        verticals.insert(verticals.end(), s.barLines.begin(), s.barLines.end());
        verticals.insert(verticals.end(), {s.thin, s.thick, s.thick + 1, s.thick + 2});
        for (int column : verticals) {
            QVERIFY2(runLength(image, column, top - 1, 1) == bottom - top + 1,
                     qPrintable(QString("column %1 is not a line from row %2 to %3").arg(column).arg(top).arg(bottom)));
            QVERIFY(!ink(image, column, bottom + 1));
        }
        for (int row : {s.staffRows[4] + 16, s.staffRows[4] + 20, s.stringRows[0] - 7}) {
            std::vector<int> columns;
            for (int x = 0; x < image.width(); ++x)
                if (ink(image, x, row))
                    columns.push_back(x);
            QVERIFY2(columns == verticals, qPrintable(QString("row %1").arg(row)));
        }
        QCOMPARE(s.right, s.thick + 2);

        // The end repeat's white columns (crossed only by the lines), its dots
        // and the white right edge.
        const std::set<int> lines = lineRows(s);
        for (int column : {s.dots - 1, s.dots + 3, s.thin + 1})
            for (int y = 0; y < image.height(); ++y)
                QVERIFY2(!ink(image, column, y) || lines.count(y),
                         qPrintable(QString("column %1 row %2").arg(column).arg(y)));
        const int secondSpace = s.staffRows[1] + 3;
        const int thirdSpace = s.staffRows[2] + 3;
        for (int column = s.dots; column < s.dots + 3; ++column) {
            std::vector<int> dotRows;
            for (int y = top; y <= bottom; ++y)
                if (ink(image, column, y) && (!lines.count(y) || y == s.stringRows[2]))
                    dotRows.push_back(y);
            // Staff: middles of the second and third spaces. Tablature: one
            // centred on the third string, one in the space above the fourth.
            QCOMPARE(dotRows.size(), size_t(12));
            QCOMPARE(std::vector<int>(dotRows.begin(), dotRows.begin() + 9),
                     (std::vector<int>{secondSpace - 1, secondSpace, secondSpace + 1,
                                       thirdSpace - 1, thirdSpace, thirdSpace + 1,
                                       s.stringRows[2] - 1, s.stringRows[2], s.stringRows[2] + 1}));
            QVERIFY(dotRows[9] > s.stringRows[2] + 1 && dotRows[11] < s.stringRows[3]);
            QCOMPARE(dotRows[11] - dotRows[9], 2);
        }
        QVERIFY(inkBounds(image, s.whiteFrom, 0, image.width() - 1, image.height() - 1).isEmpty());
        QCOMPARE(s.whiteTo, image.width() - 1);
    }

    void clefTimeAndLetters_data() { format_data(); }

    void clefTimeAndLetters()
    {
        QFETCH(int, number);
        const System& s = systemOf(number);
        const QImage& image = picture(number);
        const int top = s.staffRows[0];
        const std::set<int> lines = lineRows(s);

        // The clef starts 6 columns right of the left line and reaches about
        // 10 rows above the staff and 8 below it.
        const QRect clef = inkBounds(image, s.left + 1, top - 16, s.left + 24, s.staffRows[4] + 14, lines);
        QCOMPARE(clef.left(), s.left + 6);
        QVERIFY2(clef.top() >= top - 12 && clef.top() <= top - 8, qPrintable(QString::number(clef.top())));
        QVERIFY2(clef.bottom() >= s.staffRows[4] + 6 && clef.bottom() <= s.staffRows[4] + 10,
                 qPrintable(QString::number(clef.bottom())));

        // 2 over 4, starting 27 or 28 columns right of the line, about 9 wide;
        // the 2 in the upper half of the staff, the 4 in the lower.
        const QRect two = inkBounds(image, s.left + 25, top - 3, s.left + 45, s.staffRows[2] - 1, lines);
        const QRect four = inkBounds(image, s.left + 25, s.staffRows[2] + 1, s.left + 45, s.staffRows[4] + 3, lines);
        for (const QRect& digit : {two, four}) {
            QVERIFY(digit.left() == s.left + 27 || digit.left() == s.left + 28);
            QVERIFY2(digit.width() >= 8 && digit.width() <= 10, qPrintable(QString::number(digit.width())));
        }
        QVERIFY(two.top() >= top && two.bottom() <= s.staffRows[2]);
        QVERIFY(four.top() >= s.staffRows[2] && four.bottom() <= s.staffRows[4]);

        // T, A and B one under another, about 9 wide: T centred on the second
        // string, A between the third and fourth, B on the fifth. The strings
        // are cleared behind them, so that the letters stand alone.
        std::vector<QRect> letters;
        for (int y = s.stringRows[0] + 1; y < s.stringRows[5]; ++y) {
            const QRect row = inkBounds(image, s.left + 6, y, s.left + 16, y);
            if (row.isEmpty())
                continue;
            if (letters.empty() || letters.back().bottom() < y - 1)
                letters.push_back(row);
            else
                letters.back() |= row;
        }
        QCOMPARE(letters.size(), size_t(3));
        QCOMPARE(letters[0].center().y(), s.stringRows[1]);
        QVERIFY(qAbs(2 * letters[1].center().y() - (s.stringRows[2] + s.stringRows[3])) <= 1);
        QCOMPARE(letters[2].center().y(), s.stringRows[4]);
        for (const QRect& letter : letters)
            QVERIFY(letter.width() >= 8 && letter.width() <= 10);
    }

    void notes_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(kNotes.size()); ++row)
            QTest::newRow(describe(kNotes[row]).constData()) << row;
    }

    // Each note's head on its pitch in its stem's column, its stem, its beams,
    // its fret number on its string and its fingering.
    void notes()
    {
        QFETCH(int, row);
        const Note& note = kNotes[row];
        const QByteArray name = describe(note);
        const System& s = systemOf(note.picture);
        const QImage& image = picture(note.picture);
        const int y = pitchRow(s, note.pitch);
        const int towardsStemEnd = note.dir == Down ? 1 : -1;
        const int headLeft = note.dir == Down ? note.stem : note.stem - 6;
        const int middle = headLeft + 3;
        const std::set<int> lines = lineRows(s, note.pitch);

        // The head: ink over five rows through the pitch's row, paper (or a
        // line) just above and below, and about seven columns wide beside the
        // stem.
        for (int dy = -2; dy <= 2; ++dy)
            QVERIFY2(ink(image, middle, y + dy), name + ": no head on the pitch's row");
        for (int dy : {-3, 3})
            QVERIFY2(!ink(image, middle, y + dy) || lines.count(y + dy), name + ": head off its pitch");
        for (int x = headLeft + 1; x <= headLeft + 5; ++x)
            QVERIFY2(ink(image, x, y - 1) && ink(image, x, y + 1), name + ": head not beside its stem");
        for (int dy : {-1, 1}) {
            QVERIFY2(!ink(image, headLeft - 1, y + dy) && !ink(image, headLeft + 7, y + dy),
                     name + ": head wider than 7 columns");
        }

        // A ledger line, about 12 long and centred on the head, for notes above
        // the staff's first ledger position.
        if (y <= s.staffRows[0] - 6) {
            const QRect ledger = inkBounds(image, middle - 9, s.staffRows[0] - 6, middle + 9, s.staffRows[0] - 6);
            QVERIFY2(ledger.width() >= 11 && ledger.width() <= 13 && qAbs(ledger.center().x() - middle) <= 1,
                     name + ": ledger line");
        }

        // The stem: one column, 20 to 28 rows from the head's middle.
        const int stem = runLength(image, note.stem, y, towardsStemEnd);
        QVERIFY2(stem >= 20 && stem <= 29, name + ": stem of " + QByteArray::number(stem) + " rows");
        int probe = y + towardsStemEnd * 10;
        if (lines.count(probe))
            probe += towardsStemEnd;
        QVERIFY2(!ink(image, note.stem - 1, probe) && !ink(image, note.stem + 1, probe),
                 name + ": stem not in its listed column");

        // Sixteenths end in two beams, quarters in none: count the runs of ink
        // beside the stem's end, looking through the lines.
        const int stemEnd = y + towardsStemEnd * stem;
        const bool lastOfGroup = note.duration == 16 && note.index % 4 == 0;
        const int beside = lastOfGroup ? note.stem - 1 : note.stem + 1;
        int beams = 0;
        bool inBeam = false;
        for (int k = 0; k <= 10; ++k) {
            const int yy = stemEnd - towardsStemEnd * k;
            if (lines.count(yy))
                continue;
            if (ink(image, beside, yy) && !inBeam)
                ++beams;
            inBeam = ink(image, beside, yy);
        }
        QVERIFY2(beams == (note.duration == 16 ? 2 : 0), name + ": " + QByteArray::number(beams) + " beams");

        // The fret number on its string, left edge at the stem (stems down) or
        // the head's left edge (stems up), with the string cleared around it.
        const int stringRow = s.stringRows[note.string - 1];
        std::optional<int> fretRead;
        for (int digit = 0; digit <= 9; ++digit)
            if (matches(image, headLeft, stringRow - 4, korvello::artwork::kTabDigits[digit]))
                fretRead = digit;
        QVERIFY2(fretRead == note.fret,
                 name + ": fret " + QByteArray::number(note.fret) + " not found on string "
                     + QByteArray::number(note.string) + " at column " + QByteArray::number(headLeft)
                     + (fretRead ? ", " + QByteArray::number(*fretRead) + " there instead" : QByteArray()));
        QVERIFY2(inkBounds(image, headLeft - 3, stringRow - 6, headLeft + 7, stringRow + 6, {stringRow})
                     == QRect(headLeft, stringRow - 4, 5, 9),
                 name + ": stray ink around the fret number");
        QVERIFY2(!ink(image, headLeft - 1, stringRow) && !ink(image, headLeft + 5, stringRow),
                 name + ": string not cleared beside the fret number");

        // Fingering: in pattern 3, 3 white rows above the head; in pattern 4,
        // just below the staff for stems up and just above it for stems down.
        QRect fingerArea(headLeft - 1, y - 13, 9, 10);
        if (note.picture == 4 && note.dir == Up)
            fingerArea = QRect(headLeft - 1, y + 3, 9, s.staffRows[4] + 13 - (y + 3));
        else if (note.picture == 4)
            fingerArea = QRect(headLeft - 1, s.staffRows[0] - 12, 9, 12);
        const QRect finger = inkBounds(image, fingerArea.left(), fingerArea.top(), fingerArea.right(),
                                       fingerArea.bottom(), lines);
        if (note.finger == 0) {
            QVERIFY2(finger.isEmpty(), name + ": fingering where none is printed");
            return;
        }
        QVERIFY2(finger.size() == QSize(4, 6)
                     && matches(image, finger.left(), finger.top(),
                                korvello::artwork::kFingerDigits[note.finger - 1]),
                 name + ": finger " + QByteArray::number(note.finger) + " not found");
        QVERIFY2(finger.left() >= headLeft && finger.right() <= headLeft + 6, name + ": fingering beside its note");
        if (note.picture == 3)
            QVERIFY2(finger.bottom() == y - 2 - 4, name + ": fingering not 3 rows above the head");
        else if (note.dir == Up)
            QVERIFY2(finger.top() > y + 2 && finger.top() <= s.staffRows[4] + 6, name + ": fingering below the staff");
        else
            QVERIFY2(finger.bottom() < s.staffRows[0] && finger.bottom() >= s.staffRows[0] - 5,
                     name + ": fingering above the staff");
    }

    void beamsFollowTheMelody_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("slope"); // -1: the beams rise to the right, +1: they fall
        std::vector<int> firsts;
        for (int row = 0; row < int(kNotes.size()); ++row)
            if (kNotes[row].duration == 16 && kNotes[row].index % 4 == 1) {
                const Note& first = kNotes[row];
                const Note& last = kNotes[row + 3];
                const int rise = pitchRow(systemOf(first.picture), last.pitch)
                                 - pitchRow(systemOf(first.picture), first.pitch);
                QTest::newRow(describe(first).constData()) << row << (rise < 0 ? -1 : 1);
            }
    }

    void beamsFollowTheMelody()
    {
        QFETCH(int, first);
        QFETCH(int, slope);
        const Note& a = kNotes[first];
        const Note& b = kNotes[first + 3];
        const QImage& image = picture(a.picture);
        const int direction = a.dir == Down ? 1 : -1;
        const int yA = pitchRow(systemOf(a.picture), a.pitch);
        const int yB = pitchRow(systemOf(b.picture), b.pitch);
        const int endA = yA + direction * runLength(image, a.stem, yA, direction);
        const int endB = yB + direction * runLength(image, b.stem, yB, direction);
        QVERIFY2((endB - endA) * slope >= 2, qPrintable(QString("beam ends at rows %1 and %2").arg(endA).arg(endB)));
    }

    void quarterRests_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("after");     // first column past the closing note
        QTest::addColumn<int>("expectedLeft"); // -1 where the pages give no column
        QTest::newRow("Pattern2Notation") << 2 << 335 << 361;
        QTest::newRow("Pattern3Notation") << 3 << 353 << -1;
        QTest::newRow("Pattern4Notation") << 4 << 406 << -1;
    }

    // A zigzag about 6 columns wide over the staff's middle spaces, between
    // the closing note and the end repeat.
    void quarterRests()
    {
        QFETCH(int, number);
        QFETCH(int, after);
        QFETCH(int, expectedLeft);
        const System& s = systemOf(number);
        const QImage& image = picture(number);
        const QRect rest = inkBounds(image, after, s.staffRows[0] - 10, s.dots - 1, s.staffRows[4] + 10, lineRows(s));
        QVERIFY(!rest.isEmpty());
        QVERIFY2(rest.width() >= 5 && rest.width() <= 7, qPrintable(QString::number(rest.width())));
        QVERIFY(rest.top() > s.staffRows[0] && rest.top() <= s.staffRows[1]);
        QVERIFY(rest.bottom() >= s.staffRows[3] && rest.bottom() < s.staffRows[4]);
        QVERIFY(rest.left() >= after + 10 && rest.right() <= s.dots - 10);
        if (expectedLeft >= 0)
            QCOMPARE(rest.left(), expectedLeft);
    }

    // Pattern 1's second bar holds only the one-bar repeat sign, on the staff
    // and on the tablature, at columns 267 to 281.
    void barRepeatSign()
    {
        const System& s = systemOf(1);
        const QImage& image = picture(1);
        const std::set<int> lines = lineRows(s);
        const int barStart = s.barLines[0] + 1;
        const int barEnd = s.dots - 1;
        const QRect onStaff = inkBounds(image, barStart, 0, barEnd, s.staffRows[4] + 20, lines);
        const QRect onTab = inkBounds(image, barStart, s.staffRows[4] + 21, barEnd, image.height() - 1, lines);
        for (const QRect& sign : {onStaff, onTab}) {
            QCOMPARE(sign.left(), 267);
            QCOMPARE(sign.right(), 281);
        }
        QVERIFY(onStaff.top() > s.staffRows[0] && onStaff.bottom() < s.staffRows[4]);
        QVERIFY(onTab.top() > s.stringRows[0] && onTab.bottom() < s.stringRows[5]);

        // The slash rises to the right: its ink near the top lies right of its
        // ink near the bottom, with a dot at the upper left and the lower right.
        for (const QRect& sign : {onStaff, onTab}) {
            const QRect topRow = inkBounds(image, 270, sign.top(), 279, sign.top(), lines);
            const QRect bottomRow = inkBounds(image, 270, sign.bottom(), 279, sign.bottom(), lines);
            QVERIFY(topRow.center().x() > bottomRow.center().x() + 3);
            QVERIFY(!inkBounds(image, 267, sign.top(), 269, sign.center().y(), lines).isEmpty());
            QVERIFY(!inkBounds(image, 279, sign.center().y(), 281, sign.bottom(), lines).isEmpty());
        }
    }
};

// QTEST_MAIN makes a QGuiApplication, which the clef's font needs.
QTEST_MAIN(TestNotation)

#include "tst_notation.moc"
