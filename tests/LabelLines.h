#pragma once
// Every label's lines as the desktop breaks them: Qt 6.4's own word wrap of
// each caption in its label's font (Liberation Sans and TeX Gyre Adventor,
// Debian's files) at 96 dpi, across the width the label leaves for text.
// Each line by the bytes of the caption it holds, the spaces that end it
// included, and in pixels where its text starts in the label (by the
// alignment) and how wide it is without those spaces. The desktop test
// holds Qt and the core's breaking to it; the browser's checks hold the
// paint list measured in the web fonts to it.

#include <cstddef>
#include <string_view>
#include <vector>

namespace korvello::testing {

struct DesktopLine {
    std::size_t start;  // bytes
    std::size_t length; // bytes
    double x;           // pixels from the label's text area's left edge
    double width;       // pixels
};

struct DesktopLabelLines {
    std::string_view form;
    std::string_view label;
    std::vector<DesktopLine> lines;
};

inline const std::vector<DesktopLabelLines> kDesktopLabelLines{
    {"Form1", "Label33", {{0, 83, 0, 502.46875}, {83, 83, 0, 520.390625}, {166, 78, 0, 497.5625}}},
    {"Form1", "Label32", {{0, 51, 0, 347.90625}}},
    {"Form1", "Label31", {{0, 64, 0, 431.265625}}},
    {"Form1", "Label30", {{0, 79, 0, 489.515625}, {79, 56, 0, 380.453125}}},
    {"Form1", "Label29", {{0, 78, 0, 517.859375}, {78, 51, 0, 344.65625}}},
    {"Form1", "Label28", {{0, 73, 0, 485.046875}}},
    {"Form1", "Label27", {{0, 8, 12.1875, 164.609375}}},
    {"Form1", "Label2", {{0, 8, 12.671875, 151.65625}}},
    {"Form1", "Label5", {{0, 28, 0, 196.953125}}},
    {"Form1", "Label7", {{0, 9, 0, 73.75}}},
    {"Form1", "Label6",
     {{0, 63, 0, 407.78125}, {63, 56, 0, 391.875},
      {119, 59, 0, 416.734375}, {178, 54, 0, 376.78125}}},
    {"Form1", "Label4", {{0, 17, 9.328125, 254.328125}}},
    {"Form1", "Label18", {{0, 87, 0, 472.703125}, {87, 90, 0, 491.53125}, {177, 12, 0, 67.59375}}},
    {"Form1", "Label1", {{0, 11, 21.859375, 133.265625}}},
    {"Form1", "Label3", {{0, 95, 0, 499.140625}, {95, 88, 0, 481.359375}, {183, 42, 0, 245.421875}}},
    {"Form1", "Label17",
     {{0, 82, 0, 498.78125}, {82, 91, 0, 487.859375},
      {173, 91, 0, 493.640625}, {264, 49, 0, 269.9375}}},
    {"Form1", "Label16", {{0, 86, 0, 476.84375}, {86, 91, 0, 494.8125}, {177, 54, 0, 298.109375}}},
    {"Form1", "Label8", {{0, 11, 14.984375, 147.03125}}},
    {"Form1", "Label19", {{0, 89, 0, 484.578125}, {89, 86, 0, 488.671875}, {175, 72, 0, 419.140625}}},
    {"Form1", "Label15", {{0, 72, 0, 402}}},
    {"Form1", "Label9", {{0, 11, 18.96875, 139.0625}}},
    {"Form1", "Label21", {{0, 84, 0, 477.078125}, {84, 83, 0, 488.671875}, {167, 53, 0, 332.03125}}},
    {"Form1", "Label20", {{0, 65, 0, 372.171875}}},
    {"Form1", "Label10", {{0, 11, 19.703125, 137.578125}}},
    {"Form1", "Label24", {{0, 66, 0, 445.15625}, {66, 50, 0, 383.9375}}},
    {"Form1", "Label26", {{0, 17, 9.328125, 254.328125}}},
    {"Form1", "Label25",
     {{0, 64, 0, 439.8125}, {64, 68, 0, 441.109375},
      {132, 63, 0, 454.96875}, {195, 54, 0, 376.78125}}},
    {"Form1", "Label23", {{0, 21, 0, 129.375}}},
    {"Form1", "Label22", {{0, 7, 19.484375, 138.015625}}},
    {"Form1", "Label14", {{0, 48, 5.015625, 342.96875}}},
    {"Form1", "Label13", {{0, 48, 5.015625, 342.96875}}},
    {"Form1", "Label12", {{0, 48, 5.015625, 342.96875}}},
    {"Form1", "Label11", {{0, 48, 5.015625, 342.96875}}},
};

} // namespace korvello::testing
