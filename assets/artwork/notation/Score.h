#pragma once
// What the four lesson pictures show: where each system lies in its picture
// and the music written on it. All positions are pixels of the picture.

#include <string_view>
#include <vector>

namespace korvello::artwork {

// One note: its written pitch on the treble staff ("E5"), the column of its
// stem, where it is played (string 1 is the highest, fret 0 the open string)
// and the finger that plays it (0 where no fingering is printed).
struct ScoreNote {
    std::string_view pitch;
    int stemColumn;
    int string;
    int fret;
    int finger = 0;
};

enum class Stem { Up, Down };

struct ScoreEvent {
    enum class Kind {
        BeamedSixteenths, // four sixteenth notes under two beams
        QuarterNote,
        QuarterRest,      // `column` is the rest's left edge
        BarRepeat,        // one-bar repeat sign; `column` is its left edge
    };
    Kind kind;
    Stem stem = Stem::Down;
    std::vector<ScoreNote> notes;
    int column = 0;
};

struct SystemLayout {
    int width;
    int height;
    int staffTop;          // row of the staff's top line; lines 6 rows apart
    int left;              // column of the left line, where all lines start
    int right;             // last column of the thick line of the end repeat
    std::vector<int> barLines;
};

// Rows counted from the staff's top line. The tablature's top line lies 37
// rows below the staff's bottom line; its strings are 9 rows apart.
inline constexpr int kStaffSpace = 6;
inline constexpr int kStaffHeight = 4 * kStaffSpace;
inline constexpr int kStaffToTab = kStaffHeight + 37;
inline constexpr int kStringSpacing = 9;
inline constexpr int kTabHeight = 5 * kStringSpacing;

struct PatternScore {
    SystemLayout layout;
    std::vector<ScoreEvent> events;
};

// The score of lesson pattern `number` (1 to 4).
const PatternScore& patternScore(int number);

} // namespace korvello::artwork
