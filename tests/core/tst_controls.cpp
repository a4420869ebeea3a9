// The controls' rules, written once for every binding: which keys click a
// control or turn a tab strip, when a press and release make a click, the
// pointer over each control, the borders, the focus mark's dots and their
// colour, the shades of a raised look, line breaking, a tab strip drawn, the
// status bar's place and minute, the control under the pointer. Plain C++,
// checked on the program's own descriptions. Each table row prints one line
// when it fails; the exit status counts the failures.

#include "forms/Forms.h"
#include "model/Borders.h"
#include "model/ControlInput.h"
#include "model/FocusMark.h"
#include "model/HitTest.h"
#include "model/LineBreaking.h"
#include "model/Rules.h"
#include "model/Shades.h"
#include "model/StatusPanels.h"
#include "model/TabStrip.h"
#include "tests/core/Expect.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace korvello;

namespace korvello {
// These show() overloads stand in namespace korvello, beside the types they print, because
// expect() is a template defined earlier in Expect.h: when it is instantiated, it finds them
// through the namespace of its argument.
std::string show(Cursor cursor) { return cursor == Cursor::Hand ? "hand" : "arrow"; }
// The harness has a show() template for any optional, but it would need a show() for ClickKind
// itself. This plain function matches an optional ClickKind just as well, and a non-template wins
// over a template, so a missing click prints as "no click" and not as "none".
std::string show(const std::optional<ClickKind>& kind)
{
    return !kind ? "no click" : *kind == ClickKind::Single ? "click" : "second of double";
}
// Without this overload a pointer would still compile: it converts to bool and a failing hit-test
// row would print "yes" or "no" instead of the control's name. Null stands for the form itself, as
// in the hitTest() rows.
std::string show(const ControlDesc* control) { return control ? std::string(control->name) : "the form"; }
} // namespace korvello

namespace {

using namespace korvello::tests;

// The result of findControl() is dereferenced unchecked, so a name given here must be one the form
// describes. A control that is renamed in the forms has to be renamed in these tables too.
const ControlDesc& control(const FormDesc& form, std::string_view name) { return *findControl(form, name); }
// Looks in Form1 alone, and the control named must be a tabbed container, since as() is
// dereferenced straight away.
const TabbedContainer& tabs(std::string_view name) { return *control(forms::Form1, name).as<TabbedContainer>(); }

// Puts two separate questions to the rules for each key: whether the strip takes it, and which tab
// it leads to. They can differ: Left on the first lesson is taken, yet leads nowhere, so the key
// is used up at the strip's end and the strip does not wrap round.
void keysOnTabStrips()
{
    // SSTab1: five lessons along the top; SSTab2: six pages down the right.
    struct Row {
        std::string_view name;
        std::string_view strip;
        Key key;
        int current;
        bool taken;
        // Empty when the current tab stays, either because the key is not the strip's or because
        // the strip has ended. The field `taken` tells the two apart.
        std::optional<int> tab;
    };
    // Tabs count from 0, so the last of five lessons is 4 and the last of six pages is 5. The
    // strip along the top leaves Up and Down alone, while the one down the side moves on Right as
    // well as on Down: from 2 to 3 in the row below.
    const Row rows[]{
        {"Right on the lessons goes to the next", "SSTab1", Key::Right, 0, true, 1},
        {"Left on the lessons goes back", "SSTab1", Key::Left, 3, true, 2},
        {"Left stops at the first lesson, and is still the strip's", "SSTab1", Key::Left, 0, true, std::nullopt},
        {"Right stops at the last lesson", "SSTab1", Key::Right, 4, true, std::nullopt},
        {"Up on the top strip is not the strip's", "SSTab1", Key::Up, 2, false, std::nullopt},
        {"Down on the top strip is not the strip's", "SSTab1", Key::Down, 2, false, std::nullopt},
        {"Down on the page tabs goes to the next page", "SSTab2", Key::Down, 0, true, 1},
        {"Up on the page tabs goes back", "SSTab2", Key::Up, 5, true, 4},
        {"Right on the page tabs goes on too", "SSTab2", Key::Right, 2, true, 3},
        {"Down stops at the last page", "SSTab2", Key::Down, 5, true, std::nullopt},
        {"Space is not the strip's", "SSTab2", Key::Space, 2, false, std::nullopt},
        {"Tab is the window's", "SSTab1", Key::Tab, 2, false, std::nullopt},
    };
    for (const Row& row : rows) {
        // Both checks carry the same row name; a failure is told apart by what it prints, yes or
        // no for this one, a tab number or "none" for the next.
        expect(row.name, tabStripTakesKey(tabs(row.strip), row.key), row.taken);
        expect(row.name, tabAfterKey(tabs(row.strip), row.key, row.current), row.tab);
    }
}

// Checks that takesKey() and keyClick() agree: a key that is not taken has KeyClick::None, and a
// taken one says at which end of the stroke it clicks. Return clicks on the press and Space on the
// release, for the banner picture as for a button.
void keysThatClick()
{
    struct Row {
        std::string_view name;
        // A reference to the program's own description, so control() looks the name up in the real
        // form and the row holds no copy of it.
        const FormDesc& form;
        std::string_view control;
        Key key;
        bool taken;
        KeyClick clicks;
    };
    const Row rows[]{
        {"Space clicks the banner as it comes up", forms::Form1, "Picture9", Key::Space, true, KeyClick::OnRelease},
        {"Return clicks the banner as it goes down", forms::Form1, "Picture9", Key::Return, true, KeyClick::OnPress},
        {"the keypad's Enter clicks the banner", forms::Form1, "Picture9", Key::Enter, true, KeyClick::OnPress},
        {"Escape is not the banner's", forms::Form1, "Picture9", Key::Escape, false, KeyClick::None},
        {"a picture without a Click takes no Space", forms::Form1, "Picture1", Key::Space, false, KeyClick::None},
        {"Return clicks a button", forms::Form3, "Command1", Key::Return, true, KeyClick::OnPress},
        {"Space clicks a button as it comes up", forms::Form3, "Command1", Key::Space, true, KeyClick::OnRelease},
        {"a tab strip takes no Space", forms::Form1, "SSTab1", Key::Space, false, KeyClick::None},
    };
    for (const Row& row : rows) {
        expect(row.name, takesKey(control(row.form, row.control), row.key), row.taken);
        // Compared as int because KeyClick has no show() for the harness to print it with. A
        // failing row therefore prints the enumerator's number.
        expect(row.name, int(keyClick(control(row.form, row.control), row.key)), int(row.clicks));
    }
}

void pointer()
{
    // The hand goes with a picture that can be clicked, not with whatever can be clicked: a button
    // keeps the arrow.
    expect("the hand over the banner", cursorOver(control(forms::Form1, "Picture9")), Cursor::Hand);
    expect("the arrow over a picture without a Click", cursorOver(control(forms::Form1, "Picture8")), Cursor::Arrow);
    expect("the arrow over a button", cursorOver(control(forms::Form1, "Command11")), Cursor::Arrow);

    // A press, then maybe the pointer taken away, then a release.
    struct Row {
        std::string_view name;
        bool primaryPress;
        // Passed on to press() as the caller's word that this press is the second of a
        // double-click. It changes which kind of click comes out, not whether one does: dragged
        // off, it gives none, as a single press does.
        bool secondOfDouble;
        bool cancelled;
        bool primaryRelease;
        bool over;
        std::optional<ClickKind> click;
    };
    const Row rows[]{
        {"press and release over the control", true, false, false, true, true, ClickKind::Single},
        {"dragged off before the release", true, false, false, true, false, std::nullopt},
        {"a double-click's second press", true, true, false, true, true, ClickKind::SecondOfDouble},
        {"a double-click's second press dragged off", true, true, false, true, false, std::nullopt},
        {"the right button", false, false, false, false, true, std::nullopt},
        {"the pointer taken away", true, false, true, true, true, std::nullopt},
        {"a right release after a left press", true, false, false, false, true, std::nullopt},
    };
    for (const Row& row : rows) {
        // A new object for each row, so a press left open by one row cannot turn a later row's
        // release into a click.
        PointerPress press;
        press.press(row.primaryPress, row.secondOfDouble);
        // The cancel has to fall between press and release. In its row the release is a primary
        // one over the control, which would click if the press still stood, so only the cancel can
        // explain the missing click.
        if (row.cancelled)
            press.cancel();
        expect(row.name, press.release(row.primaryRelease, row.over), row.click);
        // Asks the same object again, with the arguments most apt to click, to show that the first
        // release ended the press whatever came of it, even when it was the right button's. The
        // empty optional is spelled out with its type because expect() needs both values to be of
        // one type, which std::nullopt is not.
        expect(std::string(row.name) + ": the next release clicks nothing", press.release(true, true),
               std::optional<ClickKind>());
    }
}

// The dots row by row, as a reader lists them.
std::vector<Point> dotsOf(const Rect& mark)
{
    // The order in which focusMarkDots() gives the dots is not part of the rule, but comparing
    // vectors depends on it, so they are sorted by row and then by column. A dot given twice stays
    // twice in the list and fails the row.
    std::vector<Point> dots = focusMarkDots(mark);
    std::sort(dots.begin(), dots.end(), [](Point a, Point b) { return std::pair(a.y, a.x) < std::pair(b.y, b.x); });
    return dots;
}

void focusMarks()
{
    // The mark covers columns 1 to 4 and rows 1 to 3. On its edges the points whose x and y add up
    // to an odd number are dots: 2,1 makes 3 and is one, 4,2 makes 6 and is not. The point 3,2
    // makes 5 but lies inside, so it is left out.
    expect("a mark's dots: a checkerboard of odd sums along the edges", dotsOf({1, 1, 4, 3}),
           std::vector<Point>{{2, 1}, {4, 1}, {1, 2}, {2, 3}, {4, 3}});
    // Top and bottom edge are the same line here, and its dot at 1,0 must still come once, not
    // twice.
    expect("a mark one pixel high", dotsOf({0, 0, 3, 1}), std::vector<Point>{{1, 0}});
    expect("an empty mark", dotsOf({5, 5, 0, 4}), std::vector<Point>{});

    struct Row {
        std::string_view name;
        Rgb beneath;
        Rgb dot;
    };
    // The dot is black or white, whichever the rule sets against the colour beneath. A limit on
    // the plain average of the channels could not pass these rows: bright green averages about 73
    // and takes black, while the dark grey at 100 takes white. For greys the change lies somewhere
    // above 100 and no higher than 128.
    const Row rows[]{
        {"white over black", {0, 0, 0}, {255, 255, 255}},
        {"black over white", {255, 255, 255}, {0, 0, 0}},
        {"black over bright green", {0, 220, 0}, {0, 0, 0}},
        {"white over navy", {0, 0, 128}, {255, 255, 255}},
        {"black over pure red", {255, 0, 0}, {0, 0, 0}},
        {"black over the mid grey", {128, 128, 128}, {0, 0, 0}},
        {"white over a dark grey", {100, 100, 100}, {255, 255, 255}},
    };
    for (const Row& row : rows)
        expect(row.name, focusDotOver(row.beneath), row.dot);
}

// A border drawn into a grid of letters, one a colour, "." untouched.
std::vector<std::string> drawn(int width, int height, BorderStyle style, Appearance appearance)
{
    // The red channel serves as an index into the letters used below: 1 is D, 2 is L, 3 is S, 4 is
    // M and 5 is T. A fill in plain black, which is none of these five, would show as a question
    // mark.
    const EdgeColours colours{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
    std::vector<std::string> grid(std::size_t(height), std::string(std::size_t(width), '.'));
    // The fills are painted in the order they are given, a later one over an earlier one. The
    // corners in the expected grids depend on that order, so it must be kept here.
    for (const Fill& fill : borderFills(width, height, style, appearance, colours))
        for (int y = fill.rect.top; y < fill.rect.bottom(); ++y)
            for (int x = fill.rect.left; x < fill.rect.right(); ++x)
                grid[std::size_t(y)][std::size_t(x)] = "?DLSMT"[fill.colour.red];
    return grid;
}

void borders()
{
    // Dark and light outside, shadow and midlight inside; the lit lines take
    // the corners they share.
    expect("a sunken border of two rings", drawn(6, 5, BorderStyle::FixedSingle, Appearance::ThreeD),
           std::vector<std::string>{"DDDDDL", "DSSSML", "DS..ML", "DMMMML", "LLLLLL"});
    // The appearance decides the number of rings as well as the colours: the same FixedSingle
    // style gives one line when flat and two when raised or sunken.
    expect("a flat border of one line", drawn(4, 3, BorderStyle::FixedSingle, Appearance::Flat),
           std::vector<std::string>{"TTTT", "T..T", "TTTT"});
    expect("no border", drawn(3, 2, BorderStyle::None, Appearance::ThreeD), std::vector<std::string>{"...", "..."});
}

void shades()
{
    struct Row {
        std::string_view name;
        Rgb face;
        Rgb light;
        Rgb dark;
        Rgb shadow;
        Rgb behind;
    };
    // Navy shows the proportions without clipping: from 128, light is 192 (one and a half times),
    // dark 85 (two thirds), shadow 43 (one third) and behind 111. For the classic face 192 one and
    // a half times would be 288, past 255, so its light is white.
    const Row rows[]{
        {"the classic button face", {192, 192, 192}, {255, 255, 255}, {128, 128, 128}, {64, 64, 64}, {167, 167, 167}},
        {"a warm face: light past full value turns paler", {212, 208, 200}, {255, 255, 255}, {141, 139, 133},
         {71, 69, 67}, {184, 181, 174}},
        {"navy: light within full value keeps its hue", {0, 0, 128}, {0, 0, 192}, {0, 0, 85}, {0, 0, 43}, {0, 0, 111}},
        {"a dark scheme's face", {53, 53, 53}, {79, 79, 79}, {35, 35, 35}, {18, 18, 18}, {46, 46, 46}},
    };
    // One accent goes in with each face. The last check in the loop wants it back unchanged, so
    // the accent must not be derived from the face, while the other four shades must not pick it
    // up.
    const Rgb accent{0, 120, 215};
    for (const Row& row : rows) {
        expect(row.name, shadeOf(Shade::Light, row.face, accent), row.light);
        expect(row.name, shadeOf(Shade::Dark, row.face, accent), row.dark);
        expect(row.name, shadeOf(Shade::Shadow, row.face, accent), row.shadow);
        expect(row.name, shadeOf(Shade::Behind, row.face, accent), row.behind);
        expect(row.name, shadeOf(Shade::Accent, row.face, accent), accent);
    }
}

// Lines as their texts, each with the pixels it takes, "|"-separated.
std::string linesOf(std::string_view text, double width)
{
    // One pixel a byte: the rule, not the font, decides.
    const TextAdvance advance = [](std::string_view run) { return double(run.size()); };
    std::string shown;
    // A line's start and length are positions in the whole text, and the length includes the
    // spaces the line ends with, while its width leaves them out. So "aa bb " is cut out as six
    // bytes but shown with a width of 5.
    for (const TextLine& line : breakLines(text, width, advance)) {
        if (!shown.empty())
            shown += '|';
        shown.append(text.substr(line.start, line.length));
        shown += '(';
        shown += show(int(line.width));
        shown += ')';
    }
    return shown;
}

void lineBreaking()
{
    struct Row {
        std::string_view name;
        std::string_view text;
        double width;
        std::string_view lines;
    };
    // In "warm-up lick" at width 6, "warm-" takes 5 and "up" would make it 7, so the line ends
    // after the hyphen; "up lick" is 7 again and breaks at the space. A width of 0 still puts one
    // word on each line, so the breaking comes to an end however narrow the room.
    const Row rows[]{
        {"words fill each line", "aa bb cc dd", 5, "aa bb (5)|cc dd(5)"},
        {"a line that fits exactly stays one", "aa bb", 5, "aa bb(5)"},
        {"spaces at a line's end take no room", "aaaa    bb", 4, "aaaa    (4)|bb(2)"},
        {"a word wider than the line stands alone", "abcdefgh ij", 3, "abcdefgh (8)|ij(2)"},
        {"a hyphen between letters may end a line", "warm-up lick", 6, "warm-(5)|up (2)|lick(4)"},
        {"a hyphen after a sign does not", "+/- 630", 2, "+/- (3)|630(3)"},
        {"no text, no line", "", 10, ""},
        {"a width of nothing still moves on", "a b", 0, "a (1)|b(1)"},
    };
    // The wanted text is turned into a std::string because linesOf() returns one, and expect()
    // takes both values as the same type.
    for (const Row& row : rows)
        expect(row.name, linesOf(row.text, row.width), std::string(row.lines));
    // The room left over is 10 - 4 = 6: centred text starts after half of it, right-aligned text
    // after all of it.
    expect("a centred line", lineLeft(Alignment::Centre, 10, 4), 3.0);
    expect("a right-aligned line", lineLeft(Alignment::Right, 10, 4), 6.0);
    expect("a left-aligned line", lineLeft(Alignment::Left, 10, 4), 0.0);
}

void captions()
{
    // A 20x10 area at 10,20; a caption 7 pixels wide and 4 high.
    expect("a caption centred, halves rounded up", captionOrigin({10, 20, 20, 10}, 7, 4, false), Point{17, 23});
    // Turned, the caption takes 4 across and 7 down. Its left side is at 10 + (20 - 4) / 2 = 18,
    // so its right side is at 22; its top is at 20 + (10 - 7) / 2 = 21.5, which becomes 22. The
    // point returned is that top right corner, not the top left one.
    expect("a turned caption turns about its right-hand top", captionOrigin({10, 20, 20, 10}, 7, 4, true),
           Point{22, 22});
}

// Columns `from` to `to` of a tab strip's top rows drawn into a grid of
// letters, one a shade: Face, Light, Dark, Shadow, Behind, Accent.
std::vector<std::string> drawnStrip(const TabStripGeometry& geometry, int tabs, int current, int from, int to,
                                    int rows)
{
    // Both end columns count, hence the 1 added: columns 118 to 133 make 16 letters a row.
    const Rect window{from, 0, to - from + 1, rows};
    std::vector<std::string> grid(std::size_t(rows), std::string(std::size_t(window.width), '.'));
    for (const ShadedRect& fill : drawTabStrip(geometry, tabs, current, false).fills) {
        // The whole strip is drawn each time, so its fills reach far beyond the few columns looked
        // at. Cutting them to the window keeps the indexes below within the grid.
        const Rect part = intersect(fill.rect, window);
        for (int y = part.top; y < part.bottom(); ++y)
            for (int x = part.left; x < part.right(); ++x)
                grid[std::size_t(y)][std::size_t(x - from)] = "FLDSBA"[int(fill.shade)];
    }
    return grid;
}

void tabStripDrawing()
{
    // The lesson tabs, 633 wide over five, 20 deep; lesson 2 current: its
    // neighbours end at 125 and start at 253, the raised tab reaches from
    // 124 to 254 and down over the page frame's top two rows.
    const TabStripGeometry lessons = tabStripGeometry(control(forms::Form1, "SSTab1"), tabs("SSTab1"));
    // The first letter is column 118. The neighbour's light top line is in row 2, two rows below
    // the top of the current tab, whose accent takes rows 0 and 1 and starts one column further
    // right in row 0, rounding the corner. In row 20 the page frame's light line stops at column
    // 124, so the current tab opens into its page.
    expect("the current tab's start, columns 118-133", drawnStrip(lessons, 5, 1, 118, 133, 23),
           std::vector<std::string>{
               "FFFFFFFFAAAAAAAA",
               "FFFFFFFAAAAAAAAA",
               "LLLLLLLFFFFFFFFF",
               "BBBBBBLFFFFFFFFF",
               "BBBBBBLFFFFFFFFF",
               "BBBBBBLFFFFFFFFF",
               "BBBBBBLFFFFFFFFF",
               "BBBBBBLFFFFFFFFF",
               "BBBBBBLFFFFFFFFF",
               "BBBBBBLFFFFFFFFF",
               "BBBBBBLFFFFFFFFF",
               "BBBBBBLFFFFFFFFF",
               "BBBBBBLFFFFFFFFF",
               "BBBBBBLFFFFFFFFF",
               "BBBBBBLFFFFFFFFF",
               "BBBBBBLFFFFFFFFF",
               "BBBBBBLFFFFFFFFF",
               "BBBBBBLFFFFFFFFF",
               "BBBBBBLFFFFFFFFF",
               "BBBBBBLFFFFFFFFF",
               "LLLLLLLFFFFFFFFF",
               "FFFFFFLFFFFFFFFF",
               "FFFFFFFFFFFFFFFF",
           });
    // The right side has two lines where the left has one: dark in column 253 and shadow in column
    // 254. They cover the first two columns of lesson 3, which is therefore seen from column 255
    // on, where the page frame's light line in row 20 begins again too.
    expect("the current tab's end, columns 246-261", drawnStrip(lessons, 5, 1, 246, 261, 23),
           std::vector<std::string>{
               "AAAAAAAFFFFFFFFF",
               "AAAAAAAAFFFFFFFF",
               "FFFFFFFDSLLLLLLL",
               "FFFFFFFDSBBBBBBB",
               "FFFFFFFDSBBBBBBB",
               "FFFFFFFDSBBBBBBB",
               "FFFFFFFDSBBBBBBB",
               "FFFFFFFDSBBBBBBB",
               "FFFFFFFDSBBBBBBB",
               "FFFFFFFDSBBBBBBB",
               "FFFFFFFDSBBBBBBB",
               "FFFFFFFDSBBBBBBB",
               "FFFFFFFDSBBBBBBB",
               "FFFFFFFDSBBBBBBB",
               "FFFFFFFDSBBBBBBB",
               "FFFFFFFDSBBBBBBB",
               "FFFFFFFDSBBBBBBB",
               "FFFFFFFDSBBBBBBB",
               "FFFFFFFDSBBBBBBB",
               "FFFFFFFDSBBBBBBB",
               "FFFFFFFDSLLLLLLL",
               "FFFFFFFDSFFFFFFF",
               "FFFFFFFFFFFFFFFF",
           });
}

void statusBar()
{
    // Described at 0,400 (6000 twips down), the bar stands where the 427-pixel
    // client area ends: 427 - 27.
    expect("the bar docked to the main window's bottom, as wide as its client area",
           dockedBarRect(forms::Form1, control(forms::Form1, "StatusBar1")), Rect{0, 400, 633, 27});
    // On the minute itself the wait is 60000 and not 0, so a timer set from it does not fire again
    // at once. Half a minute in, 60000 - 30250 leaves 29750.
    expect("a minute's start waits a whole minute", millisecondsToNextMinute(0, 0), 60'000);
    expect("the minute's last millisecond waits one", millisecondsToNextMinute(59, 999), 1);
    expect("half a minute in", millisecondsToNextMinute(30, 250), 29'750);
}

// What a window shows: every control but the hidden ones, each tab strip on
// its tab (the first unless told).
struct Shown {
    // The empty defaults let a row name only what differs from the usual, as .hidden or .tabs
    // alone; a row with {} shows all controls, with the first tab current.
    std::vector<std::string_view> hidden = {};
    std::map<std::string_view, int> tabs = {};
};
// Keeps references into the Shown it is made from, so that object must outlive it. In hitTest() it
// is the row's own, which does.
struct ShownStates final : ControlStates {
    explicit ShownStates(const Shown& shown) : hidden(shown.hidden), tabs(shown.tabs) {}
    const std::vector<std::string_view>& hidden;
    const std::map<std::string_view, int>& tabs;

    // Answers for the one control asked about and does not look at its container. With "Frame"
    // hidden, "Wide" still counts as visible here, so the row about a hidden container checks that
    // controlAt() itself heeds the containers.
    bool visible(std::string_view control) const override
    {
        return std::find(hidden.begin(), hidden.end(), control) == hidden.end();
    }
    int currentTab(std::string_view control) const override
    {
        const auto at = tabs.find(control);
        return at == tabs.end() ? 0 : at->second;
    }
};

// A label listed above a button it lies under, and a framed picture whose
// button reaches out past its two-pixel border; pixels at 15 twips.
constexpr ControlDesc kOverlaps[]{
    {.name = "Caption", .in = "Fixture", .width = 1500, .height = 1500, .properties = Label{}},
    {.name = "Button", .in = "Fixture", .left = 750, .top = 750, .width = 1500, .height = 1500,
     .properties = CommandButton{}},
    {.name = "Frame", .in = "Fixture", .left = 3000, .width = 1500, .height = 1500, .properties = PictureBox{}},
    {.name = "Wide", .in = "Frame", .left = 750, .top = 750, .width = 3000, .height = 300,
     .properties = CommandButton{}},
    {.name = "Clock", .in = "Fixture", .width = 6000, .height = 6000, .properties = Timer{}},
};
// In pixels the client area is 600 by 400. "Button" starts at 50,50 and "Frame" at 200,0; "Wide"
// starts at 200 + 2 + 50 = 252 and is 200 wide, well past the frame's right side. "Clock" spans
// 400 by 400, yet as a timer it must not be found anywhere.
constexpr FormDesc kFixture{.name = "Fixture", .clientWidth = 9000, .clientHeight = 6000, .controls = kOverlaps};

void hitTest()
{
    // Every control of every window, in pixels of its window's client area,
    // written out once: picture boxes with a border hold their children 2
    // in, tabbed containers none; the pager 24 below the lesson tabs, pages
    // 8 into the pager. Controls on pages not shown keep their places.
    struct Place {
        const FormDesc& form;
        std::string_view control;
        Rect rect;
    };
    // "Command1" shows how the offsets add up: "Picture1" lies at 8,32, its border adds 2, and the
    // button's own place in it is 560,288, which makes 570,322.
    const Place places[]{
        {forms::Form1, "Picture4", {0, 352, 633, 49}},    {forms::Form1, "Picture9", {498, 362, 121, 25}},
        {forms::Form1, "SSTab1", {0, 0, 633, 353}},       {forms::Form1, "Picture8", {0, 0, 633, 353}},
        {forms::Form1, "Command11", {490, 306, 129, 33}}, {forms::Form1, "Label33", {66, 218, 529, 65}},
        {forms::Form1, "Label32", {66, 298, 361, 25}},    {forms::Form1, "Label31", {66, 194, 529, 25}},
        {forms::Form1, "Label30", {66, 154, 529, 41}},    {forms::Form1, "Label29", {66, 114, 529, 41}},
        {forms::Form1, "Label28", {66, 90, 513, 25}},     {forms::Form1, "Label27", {34, 26, 193, 49}},
        {forms::Form1, "SSTab2", {0, 24, 633, 329}},      {forms::Form1, "Picture1", {8, 32, 593, 313}},
        // Command1 in Picture1's client area (a two-pixel border) on SSTab2,
        // 24 pixels down the lesson book.
        {forms::Form1, "Command1", {570, 322, 25, 17}},   {forms::Form1, "Label2", {34, 58, 177, 41}},
        {forms::Form1, "Label5", {74, 178, 417, 17}},     {forms::Form1, "Label7", {74, 282, 377, 17}},
        {forms::Form1, "Label6", {74, 202, 433, 73}},     {forms::Form1, "Label4", {162, 114, 273, 41}},
        {forms::Form1, "Picture3", {8, 32, 593, 313}},    {forms::Form1, "Command3", {18, 322, 25, 17}},
        {forms::Form1, "Command2", {570, 322, 25, 17}},   {forms::Form1, "Label18", {58, 274, 505, 49}},
        {forms::Form1, "Image1", {154, 138, 325, 124}},   {forms::Form1, "Label1", {218, 42, 177, 33}},
        {forms::Form1, "Label3", {58, 82, 505, 57}},      {forms::Form1, "Picture2", {8, 32, 593, 313}},
        {forms::Form1, "Command5", {18, 322, 25, 17}},    {forms::Form1, "Command4", {570, 322, 25, 17}},
        {forms::Form1, "Label17", {58, 266, 505, 65}},    {forms::Form1, "Label16", {58, 82, 505, 49}},
        {forms::Form1, "Image2", {114, 138, 402, 123}},   {forms::Form1, "Label8", {226, 42, 177, 33}},
        {forms::Form1, "Picture5", {8, 32, 593, 313}},    {forms::Form1, "Command7", {18, 322, 25, 17}},
        {forms::Form1, "Command6", {570, 322, 25, 17}},   {forms::Form1, "Label19", {58, 258, 505, 65}},
        {forms::Form1, "Label15", {58, 90, 497, 17}},     {forms::Form1, "Image3", {90, 114, 426, 135}},
        {forms::Form1, "Label9", {218, 42, 177, 33}},     {forms::Form1, "Picture6", {8, 32, 593, 313}},
        {forms::Form1, "Command9", {570, 322, 25, 17}},   {forms::Form1, "Command8", {18, 322, 25, 17}},
        {forms::Form1, "Label21", {58, 258, 497, 49}},    {forms::Form1, "Label20", {58, 98, 497, 17}},
        {forms::Form1, "Label10", {218, 50, 177, 33}},    {forms::Form1, "Image4", {74, 122, 461, 125}},
        {forms::Form1, "Picture7", {8, 32, 593, 313}},    {forms::Form1, "Command10", {18, 322, 25, 17}},
        {forms::Form1, "Label24", {74, 274, 457, 41}},    {forms::Form1, "Label26", {162, 114, 273, 41}},
        {forms::Form1, "Label25", {74, 194, 457, 73}},    {forms::Form1, "Label23", {74, 170, 417, 17}},
        {forms::Form1, "Label22", {34, 58, 177, 41}},     {forms::Form1, "Label14", {136, 176, 353, 25}},
        {forms::Form1, "Label13", {136, 176, 353, 25}},   {forms::Form1, "Label12", {136, 176, 353, 25}},
        {forms::Form1, "Label11", {136, 176, 353, 25}},
        // Docked along the bottom, across the window.
        {forms::Form1, "StatusBar1", {0, 400, 633, 27}},
        {forms::Form2, "Image1", {0, 0, 395, 295}},       {forms::Form3, "Command1", {328, 216, 33, 65}},
        {forms::Form3, "Image1", {0, 0, 400, 300}},
    };
    // rectInForm() is given no states, so the place of a control does not depend on what is hidden
    // or which tab is current. That is why pages sharing one rectangle can all be listed.
    for (const Place& place : places)
        expect(std::string(place.form.name) + "." + std::string(place.control) + " where it lies",
               rectInForm(place.form, control(place.form, place.control)), place.rect);

    struct Row {
        std::string_view name;
        const FormDesc& form;
        Shown shown;
        Point at;
        std::string_view found; // empty: the form itself
    };
    // Several controls lie under most of these points, and the state decides between them.
    // "Label11" to "Label14" share one rectangle, so the current lesson tab picks the label;
    // "Picture8" is not hidden in that row, but does not cover the second lesson. At 320,60 only
    // the part of "Wide" outside its frame and the timer remain, so the form is found.
    const Row rows[]{
        {"the welcome panel's button", forms::Form1, {}, {550, 320}, "Command11"},
        {"the welcome panel over a lesson tab", forms::Form1, {}, {400, 10}, "Picture8"},
        {"a lesson tab once the panel is gone", forms::Form1, {.hidden = {"Picture8"}}, {400, 10}, "SSTab1"},
        {"a label on the panel", forms::Form1, {}, {40, 32}, "Label27"},
        {"the banner in its strip", forms::Form1, {}, {560, 370}, "Picture9"},
        {"the strip's border round the banner", forms::Form1, {}, {1, 370}, "Picture4"},
        {"the status bar", forms::Form1, {}, {10, 415}, "StatusBar1"},
        {"a page on the current page tab", forms::Form1, {.hidden = {"Picture8"}, .tabs = {{"SSTab2", 3}}}, {20, 200},
         "Picture5"},
        {"a notice on the current lesson tab", forms::Form1, {.tabs = {{"SSTab1", 1}}}, {200, 185}, "Label11"},
        {"a lesson tab's empty page", forms::Form1, {.tabs = {{"SSTab1", 1}}}, {300, 100}, "SSTab1"},
        {"a windowed control above a label listed first", kFixture, {}, {75, 75}, "Button"},
        {"the label where the button is hidden", kFixture, {.hidden = {"Button"}}, {75, 75}, "Caption"},
        {"a child inside its container", kFixture, {}, {260, 60}, "Wide"},
        {"a child cut at its container's border", kFixture, {}, {299, 60}, "Frame"},
        {"a child cut where it reaches outside", kFixture, {}, {320, 60}, ""},
        {"a hidden container takes its children along", kFixture, {.hidden = {"Frame"}}, {260, 60}, ""},
        {"outside the client area", kFixture, {}, {600, 60}, ""},
    };
    for (const Row& row : rows) {
        // An empty name becomes null, which is also what controlAt() gives for the form itself.
        // Otherwise the comparison is by address: the very description in the form's list must
        // come back, not one that merely has the same name.
        const ControlDesc* wanted = row.found.empty() ? nullptr : findControl(row.form, row.found);
        expect(row.name, controlAt(row.form, ShownStates(row.shown), row.at), wanted);
    }
}

} // namespace

// The groups do not depend on one another and share only the failure count, so they may run in any
// order, and a failing one does not keep the next from running.
int main()
{
    keysOnTabStrips();
    keysThatClick();
    pointer();
    focusMarks();
    borders();
    shades();
    lineBreaking();
    captions();
    tabStripDrawing();
    statusBar();
    hitTest();
    std::printf("controls: %d failures\n", failures);
    // The status is 1 however many rows failed; the number itself is only in the line printed
    // above.
    return status();
}
