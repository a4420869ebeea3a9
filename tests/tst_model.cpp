// The description rules without a display or a binding: units, lookups,
// stacking, keyboard order, what is shown, client areas, validation, and the
// window flow's arithmetic and order of actions against a recording
// runtime. Plain C++: each table row prints one line when it fails; the exit
// status counts the failures.

#include "flow/WindowFlow.h"
#include "forms/Forms.h"
#include "model/Rules.h"
#include "model/Units.h"
#include "tests/core/Expect.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace korvello;

namespace {

using namespace korvello::tests;

// Numbers in the recorded calls are written as show() writes a double: at
// most six significant digits, no trailing zeros.

// Records every call; windows have the outer sizes given, and title bars
// where named.
class RecordingRuntime : public Runtime {
public:
    // The default is an 800x600 monitor at 15 twips a pixel: 800 * 15 = 12000 and 600 * 15 = 9000.
    // The expected positions in handlers() rest on it, while centring() replaces it row by row.
    RectTwips screen{0, 0, 12000, 9000};
    // Keyed by form name. A test must enter each form whose size the flow asks for, because
    // outerSize() looks it up with at(), which throws std::out_of_range for a missing name.
    std::map<std::string, SizeTwips> outer;
    std::set<std::string> titled;
    // One line per action, in the order the calls came. Comparing the whole list therefore checks
    // the order too, and an extra or missing action fails as well as a wrong one.
    std::vector<std::string> calls;

    // This member hides the free function show() inside the class, which is why record() has to
    // write tests::show() for its numbers.
    void show(FormRef f) override { record("show", f.name); }
    // Hiding and making visible get different words, and both differ from "show", so a row can
    // tell a window brought back from one shown by show().
    void setFormVisible(FormRef f, bool v) override { record(v ? "visible" : "hide", f.name); }
    void destroy(FormRef f) override { record("destroy", f.name); }
    // The queries are not recorded: a flow may ask for sizes, title bars and the screen as often
    // as it likes without changing the expected list.
    SizeTwips outerSize(FormRef f) const override { return outer.at(std::string(f.name)); }
    bool hasTitleBar(FormRef f) const override { return titled.contains(std::string(f.name)); }
    void setLeft(FormRef f, double t) override { record("left", f.name, t); }
    void setTop(FormRef f, double t) override { record("top", f.name, t); }
    RectTwips screenArea(FormRef) const override { return screen; }
    void setControlVisible(ControlRef c, bool v) override
    {
        record(v ? "visible" : "hide", std::string(c.form) + "." + std::string(c.name));
    }
    // The tab number, like the milliseconds below, is an int that converts to double for the
    // three-argument record(), so a whole number prints without a decimal point, such as "interval
    // Form2.Timer1 5000".
    void setCurrentTab(TabsRef c, int tab) override
    {
        record("tab", std::string(c.form) + "." + std::string(c.name), tab);
    }
    void setTimerInterval(TimerRef c, int ms) override
    {
        record("interval", std::string(c.form) + "." + std::string(c.name), ms);
    }

private:
    void record(const char* what, std::string_view who) { calls.push_back(std::string(what) + " " + std::string(who)); }
    void record(const char* what, std::string_view who, double value)
    {
        calls.push_back(std::string(what) + " " + std::string(who) + " " + tests::show(value));
    }
};

// Every control visible, every tabbed container on the tab given.
class States : public ControlStates {
public:
    // The names are views and own no text, so what they point to must outlive the States object.
    // The rows use string literals, which last for the whole run.
    std::set<std::string_view> hidden;
    std::map<std::string_view, int> tabs;
    // Answers for the control's own flag alone. Whether its container is hidden or turned to
    // another tab is for the rules under test to work out, as the Command11 row in tabMembership()
    // checks with only Picture8 hidden.
    bool visible(std::string_view c) const override { return !hidden.contains(c); }
    // A container with no entry is on tab 0, its first, so an empty map describes a window on
    // which no tab has been chosen.
    int currentTab(std::string_view c) const override { return tabs.contains(c) ? tabs.at(c) : 0; }
};

// Turns the pointers the rules return into their names, keeping the order, so that a result can be
// compared with a plain list of strings.
std::vector<std::string> names(const std::vector<const ControlDesc*>& controls)
{
    std::vector<std::string> result;
    for (const ControlDesc* control : controls)
        result.emplace_back(control->name);
    return result;
}

// For names a test relies on. A misspelt one ends the whole run with status 2, before the summary
// line of main(), since there is no control to return a reference to. Tests of unknown names call
// findControl() directly.
const ControlDesc& control(const FormDesc& form, std::string_view name)
{
    const ControlDesc* found = findControl(form, name);
    if (!found) {
        // The length is passed explicitly because a string_view need not end in a null character.
        std::printf("no control %.*s\n", int(name.size()), name.data());
        std::exit(2);
    }
    return *found;
}

// --- Units, fonts, colours ------------------------------------------------

void units()
{
    struct Row {
        std::string_view name;
        int himetric;
        int twips;
    };
    // A HIMETRIC unit is a hundredth of a millimetre, 2540 to the inch, against 1440 twips. So 529
    // * 1440 / 2540 = 299.9, which must round to 300. Cutting off the fraction would also miss 600
    // (599.8) and 1125 (1124.8).
    for (const Row& row : {Row{"tab height", 529, 300}, Row{"text panel", 6615, 3750}, Row{"time panel", 1058, 600},
                           Row{"date panel", 1984, 1125}})
        expect(row.name, twipsFromHimetric(row.himetric), row.twips);

    // At 96 pixels and 72 points to the inch the height is points * 4 / 3: 8.25 gives 11 and 26.25
    // gives 35. Each size here comes out as a whole number, so the table does not settle how other
    // sizes round.
    const std::map<double, int> pixelHeights{{8.25, 11}, {9.75, 13}, {11.25, 15}, {12, 16},
                                             {20.25, 27}, {24, 32}, {26.25, 35}};
    for (const auto& [points, pixels] : pixelHeights)
        expect("the pixel height of " + show(points) + " points", (Font{"Arial", points}.pixelHeight()), pixels);

    expect("dark red is no system colour", kDarkRed.isSystem(), false);
    // Red and blue are checked as a pair because they differ: reading the colour's bytes in the
    // opposite order would swap 0x80 and 0.
    expect("dark red's red", kDarkRed.red(), 0x80);
    expect("dark red's blue", kDarkRed.blue(), 0);
    expect("the button face is a system colour", kButtonFace.isSystem(), true);
    expect("the button face's index", kButtonFace.systemIndex(), 15);
}

// --- The window flow ------------------------------------------------------

// The screen is the window's monitor, with its origin; a window with a
// title bar keeps its top-left on it.
void centring()
{
    struct Row {
        std::string_view name;
        RectTwips screen;
        bool titled;
        SizeTwips outer;
        std::vector<std::string> calls;
    };
    // The position is the screen's corner plus half the space left over: (12000 - 5910) / 2 =
    // 3045, and on the second monitor 12000 + 3045 = 15045. An odd remainder keeps its half twip.
    // A window too large gets a negative offset, (4500 - 5910) / 2 = -705, which stands for a
    // borderless window. With a title bar each axis is held at the screen's own corner separately,
    // so 300 - 705 becomes 300.
    const Row rows[]{
        {"splash on 800x600", {0, 0, 12000, 9000}, false, {5910, 4410}, {"left F 3045", "top F 2295"}},
        {"sponsorship page on 800x600: half a twip", {0, 0, 12000, 9000}, false, {5895, 4410},
         {"left F 3052.5", "top F 2295"}},
        {"a monitor right of the primary one", {12000, -1500, 12000, 9000}, false, {5910, 4410},
         {"left F 15045", "top F 795"}},
        {"borderless, screen smaller than the window", {0, 0, 4500, 3000}, false, {5910, 4410},
         {"left F -705", "top F -705"}},
        {"titled, screen smaller than the window: the corner on the screen", {300, 150, 4500, 3000}, true,
         {5910, 4410}, {"left F 300", "top F 150"}},
        {"titled, narrower only: centred up and down", {0, 0, 4500, 9000}, true, {5910, 4410},
         {"left F 0", "top F 2295"}},
    };
    for (const Row& row : rows) {
        // A fresh runtime for each row, so that calls holds this row's actions alone.
        RecordingRuntime runtime;
        runtime.screen = row.screen;
        runtime.outer["F"] = row.outer;
        if (row.titled)
            runtime.titled.insert("F");
        flow::centreOnScreen(runtime, {"F"});
        expect(row.name, runtime.calls, row.calls);
    }
}

// Each step's two actions, in their order, as its handler runs them.
void handlers()
{
    struct Row {
        std::string_view name;
        std::string_view form;
        std::string_view control; // empty: the Load; "close": the desktop's close
        std::vector<std::string> calls;
    };
    // The order within a row matters: the splash window goes before the main one appears. The main
    // window is hidden, not destroyed, while the sponsorship page is open, so closing that page
    // makes it visible again. The page's own button and the desktop's close must give the same two
    // actions.
    const Row rows[]{
        {"splash load", "Form2", "", {"left Form2 3045", "top Form2 2295", "interval Form2.Timer1 5000"}},
        {"splash hand-over", "Form2", "Timer1", {"destroy Form2", "show Form1"}},
        {"open sponsorship page", "Form1", "Picture9", {"hide Form1", "show Form3"}},
        {"close sponsorship page", "Form3", "Command1", {"destroy Form3", "visible Form1"}},
        {"sponsorship page closed by the desktop", "Form3", "close", {"destroy Form3", "visible Form1"}},
        {"enter the lessons", "Form1", "Command11", {"hide Form1.Picture8"}},
        {"sponsorship page load", "Form3", "", {"left Form3 3052.5", "top Form3 2295"}},
    };
    for (const Row& row : rows) {
        RecordingRuntime runtime;
        // No form is entered in titled, so the load handlers centre them as borderless windows.
        // The sizes are those centring() uses, hence the same 3045, 2295 and 3052.5.
        runtime.outer = {{"Form1", {9495, 6405}}, {"Form2", {5910, 4410}}, {"Form3", {5895, 4410}}};
        const FormDesc& description = *findForm(forms::kProject, row.form);
        // The Load handler stands unless the row names something else. A row with a control must
        // name a PictureBox, CommandButton or Timer, since another kind would leave the Load
        // handler in place.
        Handler handler = description.load;
        if (row.control == "close")
            handler = description.close;
        else if (!row.control.empty()) {
            const ControlDesc& c = control(description, row.control);
            if (const auto* box = c.as<PictureBox>())
                handler = box->click;
            else if (const auto* button = c.as<CommandButton>())
                handler = button->click;
            else if (const auto* timer = c.as<Timer>())
                handler = timer->timer;
        }
        // An empty handler cannot be called. The two different strings make expect() report the
        // row, and the loop goes on to the next.
        if (!handler) {
            expect(row.name, std::string("no handler"), std::string("a handler"));
            continue;
        }
        handler(runtime);
        expect(row.name, runtime.calls, row.calls);
    }
}

// --- Stacking, the keyboard, what is shown ---------------------------------

// Windowless controls lie beneath windowed siblings whatever the order;
// otherwise the earlier listed lies above.
void stacking()
{
    // The kinds are mixed on purpose: the label comes first in the list yet must end below B and
    // P. Within each group the listed order stays, which gives B, P, then L, I.
    const std::array controls{
        ControlDesc{.name = "L", .in = "F", .tabIndex = 0, .properties = Label{}},
        ControlDesc{.name = "B", .in = "F", .tabIndex = 1, .properties = CommandButton{}},
        ControlDesc{.name = "I", .in = "F", .properties = Image{}},
        ControlDesc{.name = "P", .in = "F", .tabIndex = 2, .properties = PictureBox{}},
    };
    const FormDesc form{.name = "F", .controls = controls};
    expect("windowed above windowless", names(stackingOrder(form, "F")), {"B", "P", "L", "I"});
    // Stacking is worked out among the direct children of one container. Picture8 and SSTab2 are
    // windowed and come first, and the four labels follow in the order they are listed.
    expect("the lesson book", names(stackingOrder(forms::Form1, "SSTab1")),
           {"Picture8", "SSTab2", "Label14", "Label13", "Label12", "Label11"});
    expect("a page", names(stackingOrder(forms::Form1, "Picture3")),
           {"Command3", "Command2", "Label18", "Image1", "Label1", "Label3"});
}

// The full order, whatever is shown: Picture3 is in it although its page is not the current one at
// the start. Labels have a TabIndex but take no focus, so none appears. nextInKeyboardOrder() is
// tested separately for skipping what cannot be reached.
void keyboardOrderOfTheMainWindow()
{
    expect("the main window's keyboard order", names(keyboardOrder(forms::Form1)),
           {"SSTab1", "SSTab2", "Picture3", "Picture4", "Picture1", "Picture5", "Picture6", "Picture2", "Command2",
            "Command3", "Command1", "Command4", "Command5", "Command6", "Command7", "Command8", "Command9",
            "Picture7", "Command10", "Picture8", "Command11", "Picture9"});
}

// On a fresh main window the shown focus-taking controls are SSTab1,
// SSTab2, Picture4, Picture1, Command1, Picture8, Command11, Picture9;
// the welcome panel Picture8 covers SSTab1's strip and SSTab2 with its
// pages, so the keyboard reaches Picture4, Picture8, Command11, Picture9.
// Each whole round, forwards from the first the keyboard reaches, and
// backwards the same round reversed.
void tabAndShiftTabSkipWhatIsNotShown()
{
    const auto next = [](const States& states, const ControlDesc* from, bool forward) {
        return nextInKeyboardOrder(forms::Form1, states, from, forward);
    };
    // Both directions start from the control reached first going forwards, so a backward list has
    // the same first name and then the rest reversed. The walk ends on coming back to the start.
    const auto round = [&](const States& states, bool forward) {
        std::vector<std::string> visited;
        // Passing null for the current control asks for the place where the keyboard enters the
        // window.
        const ControlDesc* first = next(states, nullptr, true);
        const ControlDesc* at = first;
        // "nothing" is recorded only if no control can be reached at all; a null later in the walk
        // just ends the list early. The limit of 30 is above the 22 controls in the keyboard
        // order, so a full round fits, while a loop that misses the first control still ends.
        do {
            visited.emplace_back(at ? at->name : "nothing");
            at = at ? next(states, at, forward) : nullptr;
        } while (at && at != first && visited.size() < 30);
        return visited;
    };
    struct Row {
        std::string_view name;
        std::vector<std::string_view> hidden;
        std::map<std::string_view, int> tabs;
        std::vector<std::string> forward;
        std::vector<std::string> backward;
    };
    // Hiding Picture8 takes its child Command11 out of the round and uncovers SSTab1 and SSTab2.
    // Turning SSTab2 exchanges one page and its buttons for another. Turning SSTab1 to a locked
    // lesson removes SSTab2 with all its pages, leaving SSTab1 itself and the two banners,
    // Picture4 and Picture9.
    const Row rows[]{
        {"welcome panel shown", {}, {}, {"Picture4", "Picture8", "Command11", "Picture9"},
         {"Picture4", "Picture9", "Command11", "Picture8"}},
        {"lessons open on the introduction", {"Picture8"}, {}, {"SSTab1", "SSTab2", "Picture4", "Picture1", "Command1",
                                                                "Picture9"},
         {"SSTab1", "Picture9", "Command1", "Picture1", "Picture4", "SSTab2"}},
        {"lessons open on page 2", {"Picture8"}, {{"SSTab2", 2}},
         {"SSTab1", "SSTab2", "Picture4", "Picture2", "Command4", "Command5", "Picture9"},
         {"SSTab1", "Picture9", "Command5", "Command4", "Picture2", "Picture4", "SSTab2"}},
        {"lessons open on the last page", {"Picture8"}, {{"SSTab2", 5}},
         {"SSTab1", "SSTab2", "Picture4", "Picture7", "Command10", "Picture9"},
         {"SSTab1", "Picture9", "Command10", "Picture7", "Picture4", "SSTab2"}},
        {"a locked lesson", {"Picture8"}, {{"SSTab1", 2}}, {"SSTab1", "Picture4", "Picture9"},
         {"SSTab1", "Picture9", "Picture4"}},
    };
    for (const Row& row : rows) {
        States states;
        states.hidden.insert(row.hidden.begin(), row.hidden.end());
        states.tabs = row.tabs;
        expect(std::string(row.name) + ", Tab", round(states, true), row.forward);
        expect(std::string(row.name) + ", Shift+Tab", round(states, false), row.backward);
    }
}

// Being shown depends on the control's own flag and on every container around it, including the
// tab it belongs to. Being covered does not count: Picture1 is shown beneath the welcome panel,
// although the keyboard walk above passes over it there.
void tabMembership()
{
    struct Row {
        std::string_view name;
        std::vector<std::string_view> hidden;
        std::map<std::string_view, int> tabs;
        std::string_view control;
        bool shown;
    };
    // The rows with Picture8 hidden and SSTab1 on tab 0 keep the two conditions apart: returning
    // to the tab brings back SSTab2 and Picture1, but not a panel whose own flag is off.
    const Row rows[]{
        {"the welcome panel's button at the start", {}, {}, "Command11", true},
        {"the introduction at the start, beneath the panel", {}, {}, "Picture1", true},
        {"a page not current", {}, {}, "Picture3", false},
        {"a notice of a lesson not current", {}, {}, "Label11", false},
        {"the panel's children go with it", {"Picture8"}, {}, "Command11", false},
        {"a lesson's notice on its tab", {"Picture8"}, {{"SSTab1", 1}}, "Label11", true},
        {"the pager away from its lesson", {"Picture8"}, {{"SSTab1", 1}}, "Picture1", false},
        {"back on the first lesson the hidden panel stays hidden", {"Picture8"}, {}, "Picture8", false},
        {"back on the first lesson the pager returns", {"Picture8"}, {}, "SSTab2", true},
        {"back on the first lesson its page returns", {"Picture8"}, {}, "Picture1", true},
        // The panel is a member of the first lesson's tab: another lesson
        // chosen while it is up hides it, and the first brings it back.
        {"another lesson hides the welcome panel with its tab", {}, {{"SSTab1", 3}}, "Picture8", false},
        {"the other lesson's notice then", {}, {{"SSTab1", 3}}, "Label13", true},
        {"the first lesson brings the panel back", {}, {{"SSTab1", 0}}, "Picture8", true},
    };
    for (const Row& row : rows) {
        States states;
        states.hidden.insert(row.hidden.begin(), row.hidden.end());
        states.tabs = row.tabs;
        expect(row.name, isShown(forms::Form1, states, row.control), row.shown);
    }
}

// --- Client areas, validation, lookups ------------------------------------

void clientAreasAndPictures()
{
    struct Row {
        std::string_view name;
        std::string_view form;
        std::string_view control;
        Rect visible;
    };
    // The areas are in pixels. The sponsorship banner's picture is 123x27, and a border of one
    // pixel on each side leaves 121x25. The splash window is 5910x4410 twips, which at 15 to the
    // pixel cuts its picture to 394x294.
    const Row rows[]{
        {"banner strip inside its border", "Form1", "Picture4", {0, 0, 629, 45}},
        {"sponsorship banner", "Form1", "Picture9", {0, 0, 121, 25}},
        {"splash picture cut by the window", "Form2", "Image1", {0, 0, 394, 294}},
        {"sponsorship picture cut by the window", "Form3", "Image1", {0, 0, 393, 294}},
        {"notation whole on its page", "Form1", "Image4", {0, 0, 461, 125}},
        {"a page has no picture", "Form1", "Picture1", {}},
    };
    for (const Row& row : rows) {
        const FormDesc& description = *findForm(forms::kProject, row.form);
        expect(row.name, visiblePicturePart(description, control(description, row.control)), row.visible);
    }
}

void faultsNameTheControl()
{
    // The real descriptions must give no fault at all, which also guards against a rule below
    // being made too strict.
    expect("the project is valid", validate(forms::kProject), {});

    static constexpr std::array<std::string_view, 2> kTwoTabs{"a", "b"};
    // The sponsorship banner's picture is 123x27 pixels.
    constexpr int px = kTwipsPerPixel;
    struct Row {
        std::string_view name;
        std::array<ControlDesc, 2> controls;
        std::string fault;
    };
    // Each row has one mistake to find, and the text names the control at fault. For a clash that
    // is the later one listed, as K is and not J. A container of two tabs has tabs 0 and 1, so tab
    // 2 is already out of range. A TabIndex must be unique over the whole form, not just within a
    // container: L inside P clashes with P itself. The two image rows are each off by one pixel in
    // a single direction, 1860 twips against 1845 or 420 against 405.
    const Row rows[]{
        {"duplicate name",
         {ControlDesc{.name = "A", .in = "F", .tabIndex = 0, .properties = CommandButton{}},
          ControlDesc{.name = "A", .in = "F", .tabIndex = 1, .properties = CommandButton{}}},
         "F.A: the name is empty or used twice"},
        {"unknown container",
         {ControlDesc{.name = "T", .in = "F", .tabIndex = 0, .properties = CommandButton{}},
          ControlDesc{.name = "B", .in = "Nowhere", .tabIndex = 1, .properties = CommandButton{}}},
         "F.B: its container Nowhere is not a container of this form"},
        {"tab out of range",
         {ControlDesc{.name = "T", .in = "F", .tabIndex = 0,
                      .properties = TabbedContainer{.tabs = 2, .tabsPerRow = 2, .tabCaptions = kTwoTabs}},
          ControlDesc{.name = "C", .in = "T", .tab = 2, .tabIndex = 1, .properties = CommandButton{}}},
         "F.C: tab 2 is not a tab of its container"},
        {"missing TabIndex",
         {ControlDesc{.name = "T", .in = "F", .tabIndex = 0, .properties = CommandButton{}},
          ControlDesc{.name = "D", .in = "F", .properties = Label{}}},
         "F.D: the TabIndex is missing"},
        {"unknown picture",
         {ControlDesc{.name = "T", .in = "F", .tabIndex = 0, .properties = CommandButton{}},
          ControlDesc{.name = "E", .in = "F", .tabIndex = 1, .properties = PictureBox{.picture = "NoSuchPicture"}}},
         "F.E: no bitmap is named NoSuchPicture"},
        {"container inside itself",
         {ControlDesc{.name = "G", .in = "H", .tabIndex = 0, .properties = PictureBox{}},
          ControlDesc{.name = "H", .in = "G", .tabIndex = 1, .properties = PictureBox{}}},
         "F.G: it lies inside itself"},
        {"TabIndex used twice",
         {ControlDesc{.name = "J", .in = "F", .tabIndex = 0, .properties = CommandButton{}},
          ControlDesc{.name = "K", .in = "F", .tabIndex = 0, .properties = CommandButton{}}},
         "F.K: TabIndex 0 is also J's"},
        {"a label's TabIndex used twice, inside a box",
         {ControlDesc{.name = "P", .in = "F", .tabIndex = 0, .properties = PictureBox{}},
          ControlDesc{.name = "L", .in = "P", .tabIndex = 0, .properties = Label{}}},
         "F.L: TabIndex 0 is also P's"},
        {"TabIndex on an Image",
         {ControlDesc{.name = "B", .in = "F", .tabIndex = 0, .properties = CommandButton{}},
          ControlDesc{.name = "I", .in = "F", .tabIndex = 0, .properties = Image{}}},
         "F.I: an Image or a Timer takes no TabIndex"},
        {"an Image a pixel wider than its picture",
         {ControlDesc{.name = "B", .in = "F", .tabIndex = 0, .properties = CommandButton{}},
          ControlDesc{.name = "W", .in = "F", .width = 124 * px, .height = 27 * px,
                      .properties = Image{.picture = "SponsorBannerPicture"}}},
         "F.W: the image's size is not its picture's"},
        {"an Image a pixel lower than its picture",
         {ControlDesc{.name = "B", .in = "F", .tabIndex = 0, .properties = CommandButton{}},
          ControlDesc{.name = "H", .in = "F", .width = 123 * px, .height = 28 * px,
                      .properties = Image{.picture = "SponsorBannerPicture"}}},
         "F.H: the image's size is not its picture's"},
    };
    for (const Row& row : rows) {
        const FormDesc form{.name = "F", .controls = row.controls};
        const std::vector<std::string> faults = validate(form);
        // The expected fault needs only to be among those found, because one mistake may break
        // more than one rule.
        const bool named = std::find(faults.begin(), faults.end(), row.fault) != faults.end();
        // Reached only when the fault is missing, so this comparison is bound to fail. It is made
        // to print everything validate() did report.
        if (!named)
            expect(row.name, faults, {row.fault});
    }
}

// An unknown name is an ordinary answer, not an error: the finders return null and children() an
// empty list. A control of a kind without a picture likewise gives an empty rectangle.
void lookupsOfUnknownNames()
{
    expect("no Form4", findForm(forms::kProject, "Form4") == nullptr, true);
    expect("no Picture99", findControl(forms::Form1, "Picture99") == nullptr, true);
    expect("no children of a name that is none", korvello::children(forms::Form1, "Nothing").empty(), true);
    expect("a label has no picture", visiblePicturePart(forms::Form1, control(forms::Form1, "Label2")), Rect{});
}

} // namespace

// The groups share nothing but the failure count and can run in any order. A failed row does not
// stop the rest, so one run reports them all.
int main()
{
    units();
    centring();
    handlers();
    stacking();
    keyboardOrderOfTheMainWindow();
    tabAndShiftTabSkipWhatIsNotShown();
    tabMembership();
    clientAreasAndPictures();
    faultsNameTheControl();
    lookupsOfUnknownNames();
    std::printf("model: %d failures\n", failures);
    return status();
}
