/*
 * Holds the music of four short guitar patterns as tables of pixel positions. Each pattern
 * function pairs a system's layout with its events, listed from left to right, and small helpers
 * fill in the fields that one kind of event shares. patternScore builds all four tables together
 * on its first valid call and then hands out references to them.
 */
#include "Score.h"

#include <array>
#include <stdexcept>

namespace korvello::artwork {

namespace {

using Kind = ScoreEvent::Kind;

ScoreEvent sixteenths(Stem stem, std::vector<ScoreNote> notes)
{
    // The column stays 0 because each note carries its own stem column.
    return {Kind::BeamedSixteenths, stem, std::move(notes), 0};
}

ScoreEvent quarter(Stem stem, ScoreNote note)
{
    return {Kind::QuarterNote, stem, {note}, 0};
}

ScoreEvent quarterRest(int left)
{
    // The stem is only a filler here; a rest has no notes, so its position goes in the event's
    // column.
    return {Kind::QuarterRest, Stem::Down, {}, left};
}

// The warm-up lick on the B string: frets 5, 6, 8, 6.
std::vector<ScoreNote> lickOnString2(std::array<int, 4> stems)
{
    // Column, string and fret are all plain ints, so swapped values would still compile. Finger is
    // left out and falls back to 0.
    return {{"E5", stems[0], 2, 5}, {"F5", stems[1], 2, 6},
            {"G5", stems[2], 2, 8}, {"F5", stems[3], 2, 6}};
}

// Pattern 1: the lick and its held note; bar 2 repeats bar 1.
PatternScore pattern1()
{
    // Staff top 14 puts the staff's bottom line at 38, the tablature at 75 to 120, inside the
    // height of 124.
    return {{325, 124, 14, 3, 320, {226}},
            {
                sixteenths(Stem::Down, lickOnString2({72, 99, 126, 153})),
                quarter(Stem::Down, {"E5", 178, 2, 5}),
                {Kind::BarRepeat, Stem::Down, {}, 267},
            }};
}

// Pattern 2: the same frets as an even run of sixteenths.
PatternScore pattern2()
{
    return {{402, 123, 13, 1, 397, {302}},
            {
                sixteenths(Stem::Down, lickOnString2({58, 89, 119, 150})),
                sixteenths(Stem::Down, lickOnString2({180, 211, 241, 272})),
                quarter(Stem::Down, {"E5", 328, 2, 5}),
                quarterRest(361),
            }};
}

// Pattern 3: the turn widened onto the top string, with fingering in bar 1
// only.
PatternScore pattern3()
{
    // Bar 2 is bar 1 moved right by 136 (61 becomes 197), so a moved stem needs its twin moved
    // too.
    return {{426, 135, 24, 4, 422, {185, 325}},
            {
                sixteenths(Stem::Down, {{"E5", 61, 2, 5, 1}, {"F5", 74, 2, 6, 2},
                                        {"G5", 87, 2, 8, 4}, {"A5", 100, 1, 5, 1}}),
                sixteenths(Stem::Down, {{"B5", 116, 1, 7, 3}, {"A5", 132, 1, 5, 1},
                                        {"G5", 145, 2, 8, 4}, {"F5", 158, 2, 6, 2}}),
                sixteenths(Stem::Down, {{"E5", 197, 2, 5}, {"F5", 210, 2, 6},
                                        {"G5", 223, 2, 8}, {"A5", 236, 1, 5}}),
                sixteenths(Stem::Down, {{"B5", 252, 1, 7}, {"A5", 268, 1, 5},
                                        {"G5", 281, 2, 8}, {"F5", 294, 2, 6}}),
                quarter(Stem::Down, {"E5", 346, 2, 5}),
                quarterRest(379),
            }};
}

// Pattern 4: a figure on the D and G strings, fingered in bar 1 and on the
// closing note.
PatternScore pattern4()
{
    // Bar 2 repeats bar 1 165 pixels further right (72 becomes 237).
    return {{461, 125, 15, 4, 456, {214, 379}},
            {
                sixteenths(Stem::Up, {{"E4", 72, 4, 2, 1}, {"F4", 90, 4, 3, 2},
                                      {"G4", 109, 4, 5, 4}, {"A4", 127, 3, 2, 1}}),
                sixteenths(Stem::Down, {{"C5", 140, 3, 5, 4}, {"B4", 158, 3, 4, 3},
                                        {"A4", 177, 3, 2, 1}, {"B4", 195, 3, 4, 3}}),
                sixteenths(Stem::Up, {{"E4", 237, 4, 2}, {"F4", 255, 4, 3},
                                      {"G4", 274, 4, 5}, {"A4", 292, 3, 2}}),
                sixteenths(Stem::Down, {{"C5", 305, 3, 5}, {"B4", 323, 3, 4},
                                        {"A4", 342, 3, 2}, {"B4", 360, 3, 4}}),
                quarter(Stem::Up, {"A4", 405, 3, 2, 1}),
                quarterRest(427),
            }};
}

} // namespace

const PatternScore& patternScore(int number)
{
    // Checked first, since the array access below does no bounds check.
    if (number < 1 || number > 4)
        throw std::out_of_range("lesson patterns are numbered 1 to 4");
    // The order here is the numbering: pattern 4 is scores[3].
    static const std::array<PatternScore, 4> scores = {pattern1(), pattern2(), pattern3(), pattern4()};
    return scores[number - 1];
}

} // namespace korvello::artwork
