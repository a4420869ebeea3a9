#pragma once
// Every label's lines as the paint list breaks them by a surface's measure,
// against the desktop's (tests/LabelLines.h): the browser's checks in the
// page hold the binding's measure to them, tst_web_face_metrics the web
// fonts' tables alone.

#include "tests/LabelLines.h"

#include "model/Description.h"
#include "model/Paint.h"

#include <string>
#include <vector>

namespace korvello::testing {

// One line as the paint list draws it: its text without the spaces that
// end it, and device pixels from the label's text area's left.
struct DrawnLine {
    std::string text;
    double x = 0;
    double width = 0;
};

// The label's lines painted at `dpi` by `measure`, a measure at that dpi.
std::vector<DrawnLine> drawnLines(const FormDesc& form, const ControlDesc& control, const Label& label, int dpi,
                                  TextMeasure& measure);

// Prints one line per label whose lines at 96 dpi by `measure` differ from
// the desktop's, then "N passed, N failed"; the number that differ.
int checkLabelLines(TextMeasure& measure);

} // namespace korvello::testing
