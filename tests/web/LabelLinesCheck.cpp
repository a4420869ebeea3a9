#include "tests/web/LabelLinesCheck.h"

#include "forms/Forms.h"
#include "model/PaintControls.h"
#include "model/Rules.h"
#include "model/Scheme.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace korvello::testing {

namespace {

// Pixels a line's width may differ from the desktop's. Both shape the
// same font's outlines, Qt in 64ths of a pixel and the browser in the font's
// own units, and they part by up to a fiftieth of a pixel a character
// (rounding, kerning): under two pixels on the longest line, 95
// characters. Where each line breaks is compared exactly; the width only
// places a centred line, by half of it, so the tolerance keeps every line
// within a pixel of the desktop's place, and the paint list puts it on a
// whole pixel besides.
constexpr double kWidthTolerance = 2.0;
constexpr double kPlaceTolerance = kWidthTolerance / 2 + 0.5;

class EveryControlShown final : public ControlStates {
public:
    bool visible(std::string_view) const override { return true; }
    int currentTab(std::string_view) const override { return 0; }
};

std::string withoutEndingSpaces(std::string_view text)
{
    return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

// Empty when the label's lines are the desktop's; else how they differ.
std::string differences(const DesktopLabelLines& desktop, TextMeasure& measure)
{
    const FormDesc* form = findForm(forms::kProject, desktop.form);
    const ControlDesc* control = form ? findControl(*form, desktop.label) : nullptr;
    const Label* label = control ? control->as<Label>() : nullptr;
    if (!label)
        return "no such label";
    const std::vector<DrawnLine> drawn = drawnLines(*form, *control, *label, 96, measure);
    std::string found;
    if (drawn.size() != desktop.lines.size())
        found += "\n    " + std::to_string(drawn.size()) + " lines, the desktop " +
                 std::to_string(desktop.lines.size());
    for (std::size_t i = 0; i < drawn.size() && i < desktop.lines.size(); ++i) {
        const DesktopLine& want = desktop.lines[i];
        const std::string text = withoutEndingSpaces(label->caption.substr(want.start, want.length));
        const DrawnLine& line = drawn[i];
        if (line.text != text)
            found += "\n    line " + std::to_string(i + 1) + " \"" + line.text + "\", the desktop's \"" + text + "\"";
        if (std::abs(line.width - want.width) > kWidthTolerance || std::abs(line.x - want.x) > kPlaceTolerance)
            found += "\n    line " + std::to_string(i + 1) + " at " + std::to_string(line.x) + ", " +
                     std::to_string(line.width) + " wide; the desktop's at " + std::to_string(want.x) + ", " +
                     std::to_string(want.width) + " wide";
    }
    return found;
}

} // namespace

std::vector<DrawnLine> drawnLines(const FormDesc& form, const ControlDesc& control, const Label& label, int dpi,
                                  TextMeasure& measure)
{
    const EveryControlShown states;
    const PaintState state{.states = states, .dpi = dpi, .scheme = kClassicScheme, .highlight = {0, 0, 128}};
    PaintList list(form, state, measure);
    const Rect place = pixelRect(control);
    paintLabel(list, control, label, place, place);
    std::vector<DrawnLine> lines;
    const int textLeft = list.scale.px(place.left + borderPixels(label.borderStyle, label.appearance));
    for (const PaintOp& op : list.ops)
        if (const auto* text = std::get_if<TextOp>(&op))
            lines.push_back({text->text, double(text->origin.x - textLeft), measure.advance(label.font, text->text)});
    return lines;
}

int checkLabelLines(TextMeasure& measure)
{
    int passed = 0;
    int failed = 0;
    std::printf("Every label's lines against the desktop's:\n");
    for (const DesktopLabelLines& label : kDesktopLabelLines) {
        const std::string found = differences(label, measure);
        if (found.empty()) {
            ++passed;
            continue;
        }
        ++failed;
        std::printf("FAIL: %.*s/%.*s%s\n", int(label.form.size()), label.form.data(), int(label.label.size()),
                    label.label.data(), found.c_str());
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed;
}

} // namespace korvello::testing
