#pragma once
// Small glyphs drawn pixel by pixel: at these sizes a font would give a
// different, hinting-dependent result on every system, while a fixed pattern
// gives the same pixels everywhere. A glyph is a list of rows, '#' for ink.

#include <array>
#include <string_view>

namespace korvello::artwork {

using PixelGlyph = std::array<std::string_view, 9>;

// Filled note head, 7 columns by 5 rows, tilted like an engraved head.
inline constexpr std::array<std::string_view, 5> kNoteHead = {
    "..####.",
    ".######",
    "#######",
    "######.",
    ".####..",
};
inline constexpr int kNoteHeadWidth = 7;
inline constexpr int kNoteHeadHeight = 5;

// Quarter rest, 6 columns by 17 rows, drawn from 4 rows below the staff's
// top line down to 2 rows below its fourth line: at six pixels to the staff
// space the font's outline breaks up into single pixels.
inline constexpr std::array<std::string_view, 17> kQuarterRest = {
    ".#....",
    ".##...",
    "..##..",
    "..###.",
    "...###",
    "..####",
    ".####.",
    "####..",
    ".##...",
    "..##..",
    "...##.",
    ".####.",
    "###...",
    "##....",
    "##....",
    ".##...",
    "..#...",
};

// Thin tablature digits, 5 columns by 9 rows; row 4 lies on the string.
inline constexpr int kTabDigitWidth = 5;
inline constexpr int kTabDigitHeight = 9;
inline constexpr std::array<PixelGlyph, 10> kTabDigits = {{
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "....#", "...#.", "..#..", ".#...", "#....", "#####"},
    {".###.", "#...#", "....#", "....#", "..##.", "....#", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#..#.", "#####", "...#.", "...#.", "...#."},
    {"#####", "#....", "#....", "####.", "....#", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "#....", "####.", "#...#", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "...#.", "..#..", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", "#...#", ".###.", "#...#", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", "#...#", ".####", "....#", "....#", "...#.", ".##.."},
}};

// Bold fingering digits, 4 columns by 6 rows, for the fingers 1 to 4
// (index 0 stands for finger 1).
inline constexpr int kFingerDigitWidth = 4;
inline constexpr int kFingerDigitHeight = 6;
inline constexpr std::array<std::array<std::string_view, 6>, 4> kFingerDigits = {{
    {".##.", "###.", ".##.", ".##.", ".##.", "####"},
    {".##.", "#.##", "..##", ".##.", "##..", "####"},
    {"###.", "..##", ".##.", "..##", "..##", "###."},
    {"..##", ".###", "#.##", "####", "..##", "..##"},
}};

// The tablature's T, A and B: 9 columns by 11 rows, 1-pixel strokes.
inline constexpr int kTabLetterWidth = 9;
inline constexpr int kTabLetterHeight = 11;
inline constexpr std::array<std::array<std::string_view, 11>, 3> kTabLetters = {{
    {"#########", "....#....", "....#....", "....#....", "....#....", "....#....",
     "....#....", "....#....", "....#....", "....#....", "....#...."},
    {"....#....", "...#.#...", "...#.#...", "..#...#..", "..#...#..", ".#.....#.",
     ".#######.", ".#.....#.", "#.......#", "#.......#", "#.......#"},
    {"#######..", "#......#.", "#.......#", "#.......#", "#......#.", "########.",
     "#.......#", "#.......#", "#.......#", "#......#.", "#######.."},
}};

} // namespace korvello::artwork
