// The paint list's rules, on a small window whose every edge is known: what is
// not shown is not painted, a focused picture box's dots, a label's lines cut
// off at its bottom, children cut off at their container, edges at 144 dpi,
// pictures enlarged in whole device pixels, the held-down push button, and
// lines kept from one paint to the next.
// Plain C++; each failing row prints one line, the exit status counts them.

#include "model/Paint.h"

#include "model/FocusMark.h"
#include "model/Scale.h"
#include "tests/core/Expect.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace korvello;

namespace {

using namespace korvello::tests;

// Every letter six pixels wide, lines twelve apart, at any scale: the rules
// under test are the list's, not the font's.
class FixedMeasure : public TextMeasure {
public:
    explicit FixedMeasure(double letter = 6) : letter(letter) {}
    double advance(const Font&, std::string_view text, bool) override { return letter * double(text.size()); }
    double lineHeight(const Font&) override { return 12; }
    double letter;
};

class States : public ControlStates {
public:
    bool visible(std::string_view control) const override { return !hidden.contains(std::string(control)); }
    int currentTab(std::string_view) const override { return 0; }
    std::set<std::string> hidden;
};

constexpr Rgb kRed{128, 0, 0};
constexpr Font kFont{"Arial", 9};

// Pixels at 96 dpi, as twips: a 200x100 window; a bordered picture box at
// 10,10 (100x60, its client area 12,12 96x56) showing the banner strip,
// which is wider and higher than that; in it a label of four short words
// whose fourth line falls below its 30 pixels, and a label reaching past the
// box's right and bottom; a dark red box that a handler may hide, with a
// label in it; a push button at odd pixels.
constexpr ControlDesc kControls[] = {
    {.name = "Box", .in = "Test", .left = 150, .top = 150, .width = 1500, .height = 900, .tabIndex = 0,
     .properties = PictureBox{.backColor = kWhite, .picture = "BannerStripPicture"}},
    {.name = "Lines", .in = "Box", .left = 0, .top = 0, .width = 750, .height = 450, .tabIndex = 1,
     .properties = Label{.caption = "aaaa bbbb cccc dddd", .font = kFont}},
    {.name = "Past", .in = "Box", .left = 1200, .top = 600, .width = 600, .height = 450, .tabIndex = 2,
     .properties = Label{.caption = "x", .backColor = kWhite, .font = kFont}},
    {.name = "Hidden", .in = "Test", .left = 1800, .top = 900, .width = 300, .height = 300, .tabIndex = 3,
     .properties = PictureBox{.backColor = kDarkRed, .borderStyle = BorderStyle::None}},
    {.name = "Inside", .in = "Hidden", .left = 0, .top = 0, .width = 150, .height = 150, .tabIndex = 4,
     .properties = Label{.caption = "inside", .font = kFont}},
    {.name = "Button", .in = "Test", .left = 1815, .top = 165, .width = 885, .height = 285, .tabIndex = 5,
     .properties = CommandButton{.caption = "Go"}},
};
constexpr FormDesc kForm{.name = "Test", .clientWidth = 3000, .clientHeight = 1500, .controls = kControls};
const ControlDesc& control(std::string_view name) { return *findControl(kForm, name); }

struct Painted {
    explicit Painted(int dpi = 96, std::set<std::string> hidden = {}, const ControlDesc* focused = nullptr,
                     const ControlDesc* pressed = nullptr, LineCache* lines = nullptr, double letter = 6)
    {
        states.hidden = std::move(hidden);
        const PaintState state{.states = states,
                               .dpi = dpi,
                               .scheme = kClassicScheme,
                               .highlight = {0, 0, 128},
                               .focused = focused,
                               .pressed = pressed,
                               .lines = lines};
        FixedMeasure measure(letter);
        ops = paintWindow(kForm, state, measure);
    }
    template <typename Op> std::vector<const Op*> all() const
    {
        std::vector<const Op*> found;
        for (const PaintOp& op : ops)
            if (const auto* each = std::get_if<Op>(&op))
                found.push_back(each);
        return found;
    }
    std::vector<Rect> fillsIn(Rgb colour) const
    {
        std::vector<Rect> rects;
        for (const FillOp* fill : all<FillOp>())
            if (fill->colour == colour)
                rects.push_back(fill->rect);
        return rects;
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> found;
        for (const TextOp* text : all<TextOp>())
            found.push_back(text->text);
        return found;
    }
    const TextOp* text(std::string_view wanted) const
    {
        for (const TextOp* text : all<TextOp>())
            if (text->text == wanted)
                return text;
        return nullptr;
    }
    std::size_t indexOf(const void* op) const
    {
        for (std::size_t i = 0; i < ops.size(); ++i)
            if (std::visit([](const auto& each) -> const void* { return &each; }, ops[i]) == op)
                return i;
        return ops.size();
    }
    States states;
    std::vector<PaintOp> ops;
};

void hiddenControlsAbsent()
{
    // Hiding the box takes its ground and its label's text with it; the
    // rest of the window is painted as before.
    const Painted shown;
    const Painted hidden(96, {"Hidden"});
    expect("shown: the dark red box", shown.fillsIn(kRed), std::vector<Rect>{{120, 60, 20, 20}});
    expect("shown: its label", shown.text("inside") != nullptr, true);
    expect("hidden: no dark red", hidden.fillsIn(kRed), std::vector<Rect>{});
    expect("hidden: no text of its label", hidden.text("inside") != nullptr, false);
    expect("hidden: only its operations go", int(shown.ops.size() - hidden.ops.size()), 3);
}

void focusedPictureBox()
{
    // One pixel inside the client area, the checkerboard counted from its
    // corner, drawn over the picture, beneath the box's children, and in no
    // colour of its own: each dot stands out from its own pixel.
    const Painted painted(96, {}, &control("Box"));
    const auto dots = painted.all<DotsOp>();
    expect("one mark", int(dots.size()), 1);
    if (dots.size() != 1)
        return;
    std::vector<Point> wanted;
    for (const Point dot : focusMarkDots({1, 1, 94, 54}))
        wanted.push_back({dot.x + 12, dot.y + 12});
    expect("the dots", dots[0]->dots, wanted);
    expect("no colour of its own", dots[0]->colour.has_value(), false);
    const auto pictures = painted.all<PictureOp>();
    expect("over the picture", !pictures.empty() && painted.indexOf(pictures[0]) < painted.indexOf(dots[0]), true);
    expect("under the children", painted.indexOf(dots[0]) < painted.indexOf(painted.text("aaaa")), true);
    expect("no mark without the focus", int(Painted().all<DotsOp>().size()), 0);
}

void labelLines()
{
    // Four words of 24 pixels in a label 50 wide: one a line, twelve pixels
    // apart from the box's client corner; the fourth would start below the
    // label's 30 pixels and is not drawn, the third is cut at the bottom.
    // Bottom first: the button, lowest of the windowed controls, then the
    // box's lower label, then its upper one.
    const Painted painted;
    expect("lines", painted.texts(), std::vector<std::string>{"Go", "inside", "x", "aaaa", "bbbb", "cccc"});
    for (const auto& [line, y] : {std::pair{"aaaa", 12}, {"bbbb", 24}, {"cccc", 36}}) {
        const TextOp* text = painted.text(line);
        expect(std::string("origin of ") + line, text ? text->origin : Point{}, Point{12, y});
        expect(std::string("clip of ") + line, text ? text->clip : Rect{}, Rect{12, 12, 50, 30});
    }
}

void childrenCutAtTheirContainer()
{
    // The label at 92,52 (40x30) reaches past the box's client area, which
    // ends at 108,68.
    const Painted painted;
    const std::vector<Rect> white = painted.fillsIn({255, 255, 255});
    expect("the label's ground cut off", int(std::count(white.begin(), white.end(), Rect{92, 52, 16, 16})), 1);
    const TextOp* text = painted.text("x");
    expect("its text cut off too", text ? text->clip : Rect{}, Rect{92, 52, 16, 16});
    const auto pictures = painted.all<PictureOp>();
    expect("one picture", int(pictures.size()), 1);
    if (pictures.size() == 1) {
        expect("the picture's part", pictures[0]->part, Rect{0, 0, 96, 46});
        expect("drawn at the client corner", pictures[0]->rect, Rect{12, 12, 96, 46});
        expect("cut to the client area", pictures[0]->clip, Rect{12, 12, 96, 56});
    }
}

void edgesAt144Dpi()
{
    // Each edge on its own, halves away from zero: the box's client area
    // 12..108 gives 18..162, the cut label ends on the same 162, and the
    // button at 121,11 to 180,30 starts at 181.5 and 16.5, rounded up.
    const Painted painted(144);
    const std::vector<Rect> white = painted.fillsIn({255, 255, 255});
    expect("client area", int(std::count(white.begin(), white.end(), Rect{18, 18, 144, 84})), 1);
    expect("cut label", int(std::count(white.begin(), white.end(), Rect{138, 78, 24, 24})), 1);
    const std::vector<Rect> face = painted.fillsIn(kClassicScheme.buttonFace);
    expect("button face", int(std::count(face.begin(), face.end(), Rect{182, 17, 88, 28})), 1);
    // The sunken border's four top lines (two rings, 10 and 11 pixels down)
    // meet without a gap, each at least one device pixel.
    const auto dark = painted.fillsIn(kClassicEdges.dark);
    const auto shadow = painted.fillsIn(kClassicEdges.shadow);
    expect("outer ring's top line", int(std::count(dark.begin(), dark.end(), Rect{15, 15, 149, 2})), 1);
    expect("inner ring's top line", int(std::count(shadow.begin(), shadow.end(), Rect{17, 17, 145, 1})), 1);
    // The picture's 96x46 part, enlarged once: 144x69 from the client corner.
    const auto pictures = painted.all<PictureOp>();
    expect("enlarged picture", pictures.empty() ? Rect{} : pictures[0]->rect, Rect{18, 18, 144, 69});
    expect("its clip", pictures.empty() ? Rect{} : pictures[0]->clip, Rect{18, 18, 144, 84});
}

void pictureBlocks()
{
    // Which picture pixel each device pixel shows: a whole ratio repeats
    // each pixel exactly; 3 pixels drawn 5 long take 2, 1 and 2; a device
    // pixel whose centre falls on the line between two shows the earlier.
    struct Row {
        const char* name;
        int picture;
        int drawn;
        std::vector<int> shown;
    };
    const Row rows[] = {
        {"as drawn", 3, 3, {0, 1, 2}},
        {"doubled", 3, 6, {0, 0, 1, 1, 2, 2}},
        {"one and a half", 3, 5, {0, 0, 1, 2, 2}},
        {"a centre on the line", 2, 3, {0, 0, 1}},
        {"five fourths", 4, 5, {0, 1, 1, 2, 3}},
    };
    for (const Row& row : rows) {
        std::vector<int> shown;
        for (int device = 0; device < row.drawn; ++device)
            shown.push_back(picturePixelAt(device, row.picture, row.drawn));
        expect(row.name, shown, row.shown);
    }
}

void heldDownButton()
{
    // Up: raised, light above and the darkest shadow below. Held down: the
    // sunken edge, the caption one pixel right and down. The focus mark of
    // dots lies one pixel inside the rings, in the button's text colour.
    const ControlDesc& button = control("Button");
    const Painted up(96, {}, &button);
    const Painted down(96, {}, &button, &button);
    const auto ringColours = [](const Painted& painted) {
        std::vector<Rgb> colours;
        for (const FillOp* fill : painted.all<FillOp>())
            if (fill->rect.left >= 121 && fill->rect.top >= 11 && fill->rect != Rect{121, 11, 59, 19})
                colours.push_back(fill->colour);
        return colours;
    };
    const EdgeColours& e = kClassicEdges;
    expect("up", ringColours(up),
           std::vector<Rgb>{e.light, e.light, e.shadow, e.shadow, e.midlight, e.midlight, e.dark, e.dark});
    expect("down", ringColours(down),
           std::vector<Rgb>{e.dark, e.dark, e.light, e.light, e.shadow, e.shadow, e.midlight, e.midlight});
    const TextOp* upCaption = up.text("Go");
    const TextOp* downCaption = down.text("Go");
    // "Go" is 12x12, centred on 121,11 59x19.
    expect("caption up", upCaption ? upCaption->origin : Point{}, Point{145, 15});
    expect("caption down", downCaption ? downCaption->origin : Point{}, Point{146, 16});
    const auto dots = up.all<DotsOp>();
    std::vector<Point> wanted;
    for (const Point dot : focusMarkDots({3, 3, 53, 13}))
        wanted.push_back({dot.x + 121, dot.y + 11});
    expect("focus mark", dots.size() == 1 ? dots[0]->dots : std::vector<Point>{}, wanted);
    expect("in the text colour", dots.size() == 1 && dots[0]->colour == kClassicScheme.buttonText, true);
}

void keptLines()
{
    // One cache through paints at two scales and a measure that changed (and
    // emptied it): each list equals one whose lines were broken anew. At 144
    // dpi the label is 75 pixels wide and two words share a line.
    LineCache lines;
    const auto same = [](const Painted& kept, const Painted& fresh) { return kept.ops == fresh.ops; };
    expect("at 96 dpi", same(Painted(96, {}, nullptr, nullptr, &lines), Painted(96)), true);
    expect("at 144 dpi", same(Painted(144, {}, nullptr, nullptr, &lines), Painted(144)), true);
    expect("two words a line at 144 dpi", Painted(144).text("aaaa bbbb") != nullptr, true);
    expect("at 96 dpi again", same(Painted(96, {}, nullptr, nullptr, &lines), Painted(96)), true);
    lines.clear();
    const Painted wider(96, {}, nullptr, nullptr, &lines, 3);
    expect("a measure half as wide", same(wider, Painted(96, {}, nullptr, nullptr, nullptr, 3)), true);
    expect("three words a line at half the width", wider.text("aaaa bbbb cccc") != nullptr, true);
}

} // namespace

int main()
{
    hiddenControlsAbsent();
    focusedPictureBox();
    labelLines();
    childrenCutAtTheirContainer();
    edgesAt144Dpi();
    pictureBlocks();
    heldDownButton();
    keptLines();
    std::printf("paint: %d failures\n", failures);
    return status();
}
