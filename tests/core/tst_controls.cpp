// The controls' rules, written once for every binding: which keys click a
// control or turn a tab strip, when a press and release make a click, the
// pointer over each control, the focus mark's dots and their colour, the
// shades of a raised look, the status bar's place and minute. Plain C++,
// checked on the program's own descriptions. Each table row prints one line
// when it fails; the exit status counts the failures.

#include "forms/Forms.h"
#include "model/ControlInput.h"
#include "model/FocusMark.h"
#include "model/LineBreaking.h"
#include "model/Rules.h"
#include "model/Shades.h"
#include "model/StatusPanels.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace korvello;

namespace {

int failures = 0;

std::string show(int value) { return std::to_string(value); }
std::string show(double value) { return std::to_string(value); }
std::string show(const std::string& text) { return "\"" + text + "\""; }
std::string show(bool value) { return value ? "yes" : "no"; }
std::string show(const std::optional<int>& value) { return value ? show(*value) : "none"; }
std::string show(Cursor cursor) { return cursor == Cursor::Hand ? "hand" : "arrow"; }
std::string show(const std::optional<ClickKind>& kind)
{
    return !kind ? "no click" : *kind == ClickKind::Single ? "click" : "second of double";
}
std::string show(Point p) { return show(p.x) + "," + show(p.y); }
std::string show(const Rect& r) { return show(r.left) + "," + show(r.top) + " " + show(r.width) + "x" + show(r.height); }
std::string show(Rgb c) { return "rgb(" + show(c.red) + "," + show(c.green) + "," + show(c.blue) + ")"; }
template <typename T> std::string show(const std::vector<T>& items)
{
    std::string text;
    for (const T& item : items) {
        if (!text.empty())
            text += ' ';
        text += show(item);
    }
    return text;
}

template <typename T> void expect(std::string_view row, const T& found, const T& wanted)
{
    if (found == wanted)
        return;
    ++failures;
    std::printf("FAIL: %.*s\n    wanted %s, found %s\n", int(row.size()), row.data(), show(wanted).c_str(),
                show(found).c_str());
}

const ControlDesc& control(const FormDesc& form, std::string_view name) { return *findControl(form, name); }
const TabbedContainer& tabs(std::string_view name) { return *control(forms::Form1, name).as<TabbedContainer>(); }

void keysOnTabStrips()
{
    // SSTab1: five lessons along the top; SSTab2: six pages down the right.
    struct Row {
        std::string_view name;
        std::string_view strip;
        Key key;
        int current;
        bool taken;
        std::optional<int> tab;
    };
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
        expect(row.name, tabStripTakesKey(tabs(row.strip), row.key), row.taken);
        expect(row.name, tabAfterKey(tabs(row.strip), row.key, row.current), row.tab);
    }
}

void keysThatClick()
{
    struct Row {
        std::string_view name;
        const FormDesc& form;
        std::string_view control;
        Key key;
        bool repeat;
        bool taken;
        bool clicks;
    };
    const Row rows[]{
        {"Space clicks the banner", forms::Form1, "Picture9", Key::Space, false, true, true},
        {"Return clicks the banner", forms::Form1, "Picture9", Key::Return, false, true, true},
        {"the keypad's Enter clicks the banner", forms::Form1, "Picture9", Key::Enter, false, true, true},
        {"a held Space clicks once", forms::Form1, "Picture9", Key::Space, true, true, false},
        {"Escape is not the banner's", forms::Form1, "Picture9", Key::Escape, false, false, false},
        {"a picture without a Click takes no Space", forms::Form1, "Picture1", Key::Space, false, false, false},
        {"Return clicks a button", forms::Form3, "Command1", Key::Return, false, true, true},
        {"a tab strip takes no Space", forms::Form1, "SSTab1", Key::Space, false, false, false},
    };
    for (const Row& row : rows) {
        expect(row.name, takesKey(control(row.form, row.control), row.key), row.taken);
        expect(row.name, keyClicks(control(row.form, row.control), row.key, row.repeat), row.clicks);
    }
}

void pointer()
{
    expect("the hand over the banner", cursorOver(control(forms::Form1, "Picture9")), Cursor::Hand);
    expect("the arrow over a picture without a Click", cursorOver(control(forms::Form1, "Picture8")), Cursor::Arrow);
    expect("the arrow over a button", cursorOver(control(forms::Form1, "Command11")), Cursor::Arrow);

    // A press, then maybe the pointer taken away, then a release.
    struct Row {
        std::string_view name;
        bool primaryPress;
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
        PointerPress press;
        press.press(row.primaryPress, row.secondOfDouble);
        if (row.cancelled)
            press.cancel();
        expect(row.name, press.release(row.primaryRelease, row.over), row.click);
        expect(std::string(row.name) + ": the next release clicks nothing", press.release(true, true),
               std::optional<ClickKind>());
    }
}

// The dots row by row, as a reader lists them.
std::vector<Point> dotsOf(const Rect& mark)
{
    std::vector<Point> dots = focusMarkDots(mark);
    std::sort(dots.begin(), dots.end(), [](Point a, Point b) { return std::pair(a.y, a.x) < std::pair(b.y, b.x); });
    return dots;
}

void focusMarks()
{
    expect("a mark's dots: a checkerboard of odd sums along the edges", dotsOf({1, 1, 4, 3}),
           std::vector<Point>{{2, 1}, {4, 1}, {1, 2}, {2, 3}, {4, 3}});
    expect("a mark one pixel high", dotsOf({0, 0, 3, 1}), std::vector<Point>{{1, 0}});
    expect("an empty mark", dotsOf({5, 5, 0, 4}), std::vector<Point>{});

    struct Row {
        std::string_view name;
        Rgb beneath;
        Rgb dot;
    };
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
    const Row rows[]{
        {"the classic button face", {192, 192, 192}, {255, 255, 255}, {128, 128, 128}, {64, 64, 64}, {167, 167, 167}},
        {"a warm face: light past full value turns paler", {212, 208, 200}, {255, 255, 255}, {141, 139, 133},
         {71, 69, 67}, {184, 181, 174}},
        {"navy: light within full value keeps its hue", {0, 0, 128}, {0, 0, 192}, {0, 0, 85}, {0, 0, 43}, {0, 0, 111}},
        {"a dark scheme's face", {53, 53, 53}, {79, 79, 79}, {35, 35, 35}, {18, 18, 18}, {46, 46, 46}},
    };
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
    for (const TextLine& line : breakLines(text, width, advance)) {
        if (!shown.empty())
            shown += '|';
        shown.append(text.substr(line.start, line.length)).append("(" + show(int(line.width)) + ")");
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
    for (const Row& row : rows)
        expect(row.name, linesOf(row.text, row.width), std::string(row.lines));
    expect("a centred line", lineLeft(Alignment::Centre, 10, 4), 3.0);
    expect("a right-aligned line", lineLeft(Alignment::Right, 10, 4), 6.0);
    expect("a left-aligned line", lineLeft(Alignment::Left, 10, 4), 0.0);
}

void statusBar()
{
    // Described at 0,400 (6000 twips down), the bar stands where the 427-pixel
    // client area ends: 427 - 27.
    expect("the bar docked to the main window's bottom, as wide as its client area",
           dockedBarRect(forms::Form1, control(forms::Form1, "StatusBar1")), Rect{0, 400, 633, 27});
    expect("a minute's start waits a whole minute", millisecondsToNextMinute(0, 0), 60'000);
    expect("the minute's last millisecond waits one", millisecondsToNextMinute(59, 999), 1);
    expect("half a minute in", millisecondsToNextMinute(30, 250), 29'750);
}

} // namespace

int main()
{
    keysOnTabStrips();
    keysThatClick();
    pointer();
    focusMarks();
    shades();
    lineBreaking();
    statusBar();
    std::printf("controls: %d failures\n", failures);
    return failures == 0 ? 0 : 1;
}
