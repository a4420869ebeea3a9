// Where each run of text stands in the paint list, and what cuts it off, at
// 96 and 144 dpi: the lines of a welcome label one line height apart, a
// status panel's text placed by its alignment and centred down the panel,
// a page tab's turned caption centred on its tab, and a push button's
// caption, which moves a pixel of the layout right and down while the
// button is held. Every expected origin is worked out below from the rules
// and the layout's own numbers, against a measure whose line height and
// advances fall between whole pixels, so a rule off by one pixel, or one
// that rounds where it should not, moves a run.
// Plain C++; each failing row prints one line, the exit status counts them.

#include "forms/Forms.h"
#include "model/Paint.h"
#include "model/Scale.h"
#include "model/Units.h"
#include "tests/core/Expect.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using namespace korvello;

namespace {

using namespace korvello::tests;

// A run as the rows give it: its origin, its clip, and whether it is turned.
std::string shown(Point origin, const Rect& clip, bool turned)
{
    return show(origin) + " clip " + show(clip) + (turned ? " turned" : "");
}
std::string shown(const TextOp* run) { return run ? shown(run->origin, run->clip, run->turned) : "no such run"; }

// At 96 dpi every letter is 6.4 pixels wide and lines are 18.6 apart; at
// other scales both grow with the dpi, as a real face's do.
class FractionalMeasure final : public TextMeasure {
public:
    explicit FractionalMeasure(int dpi) : ratio_(dpi / 96.0) {}
    double advance(const Font&, std::string_view text, bool) override { return 6.4 * double(text.size()) * ratio_; }
    double lineHeight(const Font&) override { return 18.6 * ratio_; }

private:
    double ratio_;
};

// Every control shown, every tabbed container on its first tab.
class AllShown final : public ControlStates {
public:
    bool visible(std::string_view) const override { return true; }
    int currentTab(std::string_view) const override { return 0; }
};

std::vector<PaintOp> paint(const FormDesc& form, int dpi, const ControlDesc* pressed = nullptr)
{
    const AllShown states;
    const PaintState state{.states = states,
                           .dpi = dpi,
                           .scheme = kClassicScheme,
                           .highlight = {0, 0, 128},
                           .pressed = pressed};
    FractionalMeasure measure(dpi);
    return paintWindow(form, state, measure);
}

// A bar of three panels 100 pixels wide (1500 twips), one of each
// alignment, docked along the bottom of a 300x100 window, 27 pixels high.
constexpr std::array kPanels{
    Panel{.width = 1500, .text = "abc", .alignment = Alignment::Left},
    Panel{.width = 1500, .text = "def", .alignment = Alignment::Centre},
    Panel{.width = 1500, .text = "ghi", .alignment = Alignment::Right},
};
constexpr ControlDesc kBarControls[] = {
    {.name = "Bar", .in = "Panels", .width = 4500, .height = 405, .tabIndex = 0,
     .properties = StatusBar{.font = {"MS Sans Serif", 8.25}, .panels = kPanels}},
};
constexpr FormDesc kPanelsForm{.name = "Panels", .clientWidth = 4500, .clientHeight = 1500, .controls = kBarControls};

// The runs whose text is `text`, or, for a label's lines, a part of it at
// least 20 letters long, in painting order.
std::vector<const TextOp*> runsOf(const std::vector<PaintOp>& ops, std::string_view text)
{
    std::vector<const TextOp*> runs;
    for (const PaintOp& op : ops)
        if (const auto* run = std::get_if<TextOp>(&op);
            run && (run->text == text || (run->text.size() >= 20 && text.find(run->text) != std::string_view::npos)))
            runs.push_back(run);
    return runs;
}

std::string_view captionOf(std::string_view label)
{
    return findControl(forms::Form1, label)->as<Label>()->caption;
}

void textRuns()
{
    struct Row {
        std::string_view name;
        const FormDesc& form;
        int dpi;
        std::string_view text; // the run's text, or the caption of the label it is a line of
        std::size_t run;       // which of the runs found, in painting order
        bool turned;
        Point origin;
        Rect clip;
    };
    const std::string_view welcome = captionOf("Label33");
    const Row rows[] = {
        // Label33 lies at 960,3240 twips (64,216) in the welcome panel,
        // 7935x975 (529x65), inside the panel's two-pixel border: 66,218.
        // Its lines stand one line height apart, 18.6 rounded once to 19; at
        // 144 dpi the label's edges are 99..893 and 327..425, the line
        // height 27.9, rounded to 28.
        {"welcome label, line 1, 96 dpi", forms::Form1, 96, welcome, 0, false, {66, 218}, {66, 218, 529, 65}},
        {"welcome label, line 2, 96 dpi", forms::Form1, 96, welcome, 1, false, {66, 237}, {66, 218, 529, 65}},
        {"welcome label, line 3, 96 dpi", forms::Form1, 96, welcome, 2, false, {66, 256}, {66, 218, 529, 65}},
        {"welcome label, line 1, 144 dpi", forms::Form1, 144, welcome, 0, false, {99, 327}, {99, 327, 794, 98}},
        {"welcome label, line 2, 144 dpi", forms::Form1, 144, welcome, 1, false, {99, 355}, {99, 327, 794, 98}},
        {"welcome label, line 3, 144 dpi", forms::Form1, 144, welcome, 2, false, {99, 383}, {99, 327, 794, 98}},
        // The bar at 0,73 300x27; each panel two pixels below its top, 25
        // high; its text inside the one-pixel frame and two pixels of ink
        // margin: 100i+3,76 94x23. A text 19.2 wide and 18.6 high: down
        // 76 + 2.2, across 3 (left), 103 + 37.4 (centre), 203 + 74.8 (right).
        {"left panel, 96 dpi", kPanelsForm, 96, "abc", 0, false, {3, 78}, {3, 76, 94, 23}},
        {"centred panel, 96 dpi", kPanelsForm, 96, "def", 0, false, {140, 78}, {103, 76, 94, 23}},
        {"right-aligned panel, 96 dpi", kPanelsForm, 96, "ghi", 0, false, {278, 78}, {203, 76, 94, 23}},
        // At 144 dpi the text areas are 5, 155 and 305 across, 141x35 from
        // 114 down; the text 28.8 wide and 27.9 high: down 114 + 3.55,
        // across 5, 155 + 56.1, 305 + 112.2.
        {"left panel, 144 dpi", kPanelsForm, 144, "abc", 0, false, {5, 118}, {5, 114, 141, 35}},
        {"centred panel, 144 dpi", kPanelsForm, 144, "def", 0, false, {211, 118}, {155, 114, 141, 35}},
        {"right-aligned panel, 144 dpi", kPanelsForm, 144, "ghi", 0, false, {417, 118}, {305, 114, 141, 35}},
        // SSTab2 at 0,24 633x329, its strip down the right edge 20 deep; tab
        // 3 of 6 runs from 3*329/6 = 164 to 219, and, not current, stands 2
        // short of the outer edge: its caption's area is 613,188 18x55. The
        // turned caption's box is 19 (18.6 rounded up) across, 6.4 along:
        // its corner at 622 + 9.5 rounded half up, 215.5 - 3.2. At 144 dpi
        // the area is 920,282 27x83, the box 28 by 9.6: 933.5 + 14 and
        // 323.5 - 4.8. Cut to the pager.
        {"turned page tab, 96 dpi", forms::Form1, 96, "3", 0, true, {632, 212}, {0, 24, 633, 329}},
        {"turned page tab, 144 dpi", forms::Form1, 144, "3", 0, true, {948, 319}, {0, 36, 950, 494}},
    };
    for (const Row& row : rows) {
        const std::vector<PaintOp> ops = paint(row.form, row.dpi);
        const std::vector<const TextOp*> runs = runsOf(ops, row.text);
        const TextOp* run = row.run < runs.size() ? runs[row.run] : nullptr;
        expect(row.name, shown(run), shown(row.origin, row.clip, row.turned));
    }
}

void heldButtonCaption()
{
    // "Enter the Lessons!" at 490,306 129x33 (7320,4560 twips in the panel's
    // client area), its caption 115.2 by 18.6 centred: 554.5 - 57.6 and
    // 322.5 - 9.3. At 144 dpi the button is 735,459 194x50 and the caption
    // 172.8 by 27.9: 832 - 86.4 and 484 - 13.95. Cut two pixels inside the
    // button's edge.
    const ControlDesc* button = findControl(forms::Form1, "Command11");
    struct Row {
        std::string_view name;
        int dpi;
        bool held;
        Point origin;
        Rect clip;
    };
    const Row rows[] = {
        {"button up, 96 dpi", 96, false, {497, 313}, {492, 308, 125, 29}},
        {"button held, 96 dpi", 96, true, {498, 314}, {492, 308, 125, 29}},
        {"button up, 144 dpi", 144, false, {746, 470}, {738, 462, 188, 44}},
        {"button held, 144 dpi", 144, true, {748, 472}, {738, 462, 188, 44}},
    };
    for (const Row& row : rows) {
        const std::vector<PaintOp> ops = paint(forms::Form1, row.dpi, row.held ? button : nullptr);
        const std::vector<const TextOp*> runs = runsOf(ops, "Enter the Lessons!");
        const TextOp* run = runs.empty() ? nullptr : runs[0];
        expect(row.name, shown(run), shown(row.origin, row.clip, false));
    }

    // Held, the caption moves one pixel of the layout, rounded once: two
    // device pixels from 144 dpi (1.5 rounds up) on.
    for (const auto& [dpi, shift] : {std::pair{96, 1}, {120, 1}, {144, 2}, {168, 2}, {192, 2}}) {
        const auto caption = [&](const ControlDesc* pressed) {
            const std::vector<PaintOp> ops = paint(forms::Form1, dpi, pressed);
            const std::vector<const TextOp*> runs = runsOf(ops, "Enter the Lessons!");
            return runs.empty() ? Point{-1000, -1000} : runs[0]->origin;
        };
        const Point up = caption(nullptr);
        const Point held = caption(button);
        expect("the held caption's move at " + show(dpi) + " dpi", Point{held.x - up.x, held.y - up.y},
               Point{shift, shift});
    }
}

} // namespace

int main()
{
    textRuns();
    heldButtonCaption();
    std::printf("text runs: %d failures\n", failures);
    return status();
}
