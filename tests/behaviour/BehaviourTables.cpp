// The program's behaviour as a user meets it, written once and run against
// every platform binding through its Driver: the start, the splash
// hand-over, the welcome panel, the pager, the lesson tabs, visits to the
// sponsorship page, the end of the run, windows destroyed by another
// program, double-clicks and the keyboard alone. Each row is a fresh run: its
// events, then what must hold. An event or an expectation the runner does
// not know fails its row, as does anything the driver cannot do: a mistyped
// row never passes.

#include "Driver.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvello::behaviour {

namespace {

struct Row {
    std::string_view name;
    std::vector<std::string_view> events;
    // "windows: Form1+ Form3-" (+ shown, - hidden, missing windows left
    // out), "runs ended: 1", "shown: PATH", "hidden: PATH", "text PATH: TEXT",
    // "focus: PATH", "cursor: Hand".
    std::vector<std::string_view> expected;
};

const std::vector<Row> kFlow{
    {"nothing before the start", {}, {"windows: ", "runs ended: 0"}},
    {"the splash first", {"start"}, {"windows: Form2+", "runs ended: 0"}},
    {"the tick hands over to the main window", {"start", "tick Form2/Timer1"},
     {"windows: Form1+", "runs ended: 0", "shown: Form1/Picture8", "focus: Form1/Picture4"}},
    {"the banner swaps in the sponsorship page", {"start", "tick Form2/Timer1", "click Form1/Picture9"},
     {"windows: Form1- Form3+", "focus: Form3/Command1"}},
    {"OK brings the main window back", {"start", "tick Form2/Timer1", "click Form1/Picture9", "click Form3/Command1"},
     {"windows: Form1+", "runs ended: 0"}},
    {"the desktop's close of the page acts as OK",
     {"start", "tick Form2/Timer1", "click Form1/Picture9", "close Form3"}, {"windows: Form1+", "runs ended: 0"}},
    {"closing the main window ends the run", {"start", "tick Form2/Timer1", "close Form1"},
     {"windows: ", "runs ended: 1"}},
    {"closing the splash ends the run", {"start", "close Form2"}, {"windows: ", "runs ended: 1"}},
    {"a close sent to the hidden main window is ignored",
     {"start", "tick Form2/Timer1", "click Form1/Picture9", "close Form1"},
     {"windows: Form1- Form3+", "runs ended: 0"}},
    {"a page destroyed by another program acts as OK",
     {"start", "tick Form2/Timer1", "click Form1/Picture9", "destroy Form3"}, {"windows: Form1+", "runs ended: 0"}},
    {"a main window destroyed by another program ends the run", {"start", "tick Form2/Timer1", "destroy Form1"},
     {"windows: ", "runs ended: 1"}},
    {"a hidden main window destroyed by another program ends the run",
     {"start", "tick Form2/Timer1", "click Form1/Picture9", "destroy Form1"}, {"windows: ", "runs ended: 1"}},
    {"a splash destroyed by another program ends the run", {"start", "destroy Form2"},
     {"windows: ", "runs ended: 1"}},
};

const std::vector<Row> kMainWindow{
    {"the welcome panel covers the lesson book", {"start", "tick Form2/Timer1"},
     {"shown: Form1/Picture8", "shown: Form1/Command11", "text Form1/Command11: Enter the Lessons!",
      "text Form1/Label27: Welcome!"}},
    {"Enter the Lessons! uncovers the introduction", {"start", "tick Form2/Timer1", "click Form1/Command11"},
     {"hidden: Form1/Picture8", "shown: Form1/SSTab2", "shown: Form1/Picture1", "hidden: Form1/Picture3",
      "text Form1/Label2: Lesson 1", "hidden: Form1/Label27", "hidden: Form1/Label1"}},
    {">> turns to the first pattern", {"start", "tick Form2/Timer1", "click Form1/Command11", "click Form1/Command1"},
     {"shown: Form1/Picture3", "hidden: Form1/Picture1", "shown: Form1/Image1", "text Form1/Label1: 1st Pattern"}},
    {"<< turns back", {"start", "tick Form2/Timer1", "click Form1/Command11", "click Form1/Command1",
                       "click Form1/Command2", "click Form1/Command5"},
     {"shown: Form1/Picture3", "hidden: Form1/Picture2"}},
    {"every >> to the end", {"start", "tick Form2/Timer1", "click Form1/Command11", "click Form1/Command1",
                             "click Form1/Command2", "click Form1/Command4", "click Form1/Command6",
                             "click Form1/Command9"},
     {"shown: Form1/Picture7", "text Form1/Label22: The End"}},
    {"a page tab turns to its page", {"start", "tick Form2/Timer1", "click Form1/Command11", "click Form1/SSTab2/tab 3"},
     {"shown: Form1/Picture5", "hidden: Form1/Picture1", "text Form1/Label9: 3rd Pattern"}},
    {"a locked lesson shows its notice", {"start", "tick Form2/Timer1", "click Form1/Command11", "click Form1/SSTab1/tab 2"},
     {"shown: Form1/Label12", "hidden: Form1/SSTab2", "hidden: Form1/Label11",
      "text Form1/Label12: This lesson is not available in the DEMO version"}},
    // The panel covers the whole book, tab strip included: a click where a
    // lesson tab is drawn lands on the panel, and the keyboard passes the
    // book by, from the banner strip straight to the panel.
    {"the welcome panel takes a click meant for a lesson tab",
     {"start", "tick Form2/Timer1", "click Form1/SSTab1/tab 4"}, {"shown: Form1/Picture8", "hidden: Form1/Label14"}},
    {"the keyboard passes by the lesson book beneath the welcome panel",
     {"start", "tick Form2/Timer1", "press Form1/Picture4 Tab"},
     {"focus: Form1/Picture8", "shown: Form1/Picture8", "hidden: Form1/Label11"}},
    {"back on lesson 1 the pager kept its page",
     {"start", "tick Form2/Timer1", "click Form1/Command11", "click Form1/SSTab2/tab 4", "click Form1/SSTab1/tab 1",
      "click Form1/SSTab1/tab 0"},
     {"shown: Form1/Picture6", "hidden: Form1/Label11"}},
    {"a visit keeps the overlay, the lesson and the page",
     {"start", "tick Form2/Timer1", "click Form1/Command11", "click Form1/SSTab2/tab 5", "click Form1/Picture9",
      "click Form3/Command1"},
     {"windows: Form1+", "hidden: Form1/Picture8", "shown: Form1/Picture7"}},
    {"the status bar names the product", {"start", "tick Form2/Timer1"},
     {"text Form1/StatusBar1/panel 1: Electric Korvello v1.0 (DEMO)", "text Form1/StatusBar1/panel 2: "}},
    {"the sponsorship page has its OK", {"start", "tick Form2/Timer1", "click Form1/Picture9"},
     {"text Form3/Command1: OK", "shown: Form3/Image1"}},
    // The first click takes the panel away and uncovers the first page's
    // ">>", which lies beneath the panel's button's right end: the second
    // click was meant for that button, not for ">>".
    {"a double-click on Enter the Lessons! leaves the book on the introduction",
     {"start", "tick Form2/Timer1", "doubleClick Form1/Command11/over Command1"},
     {"hidden: Form1/Picture8", "shown: Form1/Picture1", "hidden: Form1/Picture3"}},
    // The third press is a click of its own on the ">>" the first uncovered.
    {"a triple click on Enter the Lessons! turns to the first pattern",
     {"start", "tick Form2/Timer1", "tripleClick Form1/Command11/over Command1"},
     {"hidden: Form1/Picture8", "shown: Form1/Picture3", "text Form1/Label1: 1st Pattern", "hidden: Form1/Picture1"}},
    // A key between two presses in one place makes them two clicks: the
    // second is a click of its own on the ">>" the first uncovered.
    {"a key between two clicks on Enter the Lessons! makes them two",
     {"start", "tick Form2/Timer1", "click Form1/Command11/over Command1", "press Form1/SSTab1 Escape",
      "click Form1/Command11/over Command1"},
     {"hidden: Form1/Picture8", "shown: Form1/Picture3", "hidden: Form1/Picture1"}},
    // Each page's ">>" stands where the last one's stood.
    {"a double-click on >> turns two pages",
     {"start", "tick Form2/Timer1", "click Form1/Command11", "doubleClick Form1/Command1"},
     {"shown: Form1/Picture2", "hidden: Form1/Picture3", "hidden: Form1/Picture1"}},
    {"a double-click on a page tab stays on its page",
     {"start", "tick Form2/Timer1", "click Form1/Command11", "doubleClick Form1/SSTab2/tab 3"},
     {"shown: Form1/Picture5", "hidden: Form1/Picture6"}},
    // The pointing hand over what a click acts on that is not a button.
    {"the hand over the sponsorship banner", {"start", "tick Form2/Timer1", "hover Form1/Picture9"},
     {"cursor: Hand"}},
    {"the arrow over the banner strip", {"start", "tick Form2/Timer1", "hover Form1/Picture9", "hover Form1/Picture4"},
     {"cursor: Arrow"}},
    {"the arrow over a button", {"start", "tick Form2/Timer1", "hover Form1/Command11"}, {"cursor: Arrow"}},
    // A label takes no focus, nor does the panel beneath it for it: the
    // keyboard stays where it was.
    {"a click on a label leaves the keyboard on the banner",
     {"start", "tick Form2/Timer1", "press Form1/Picture9 Escape", "click Form1/Label27"},
     {"focus: Form1/Picture9", "shown: Form1/Picture8"}},
    // A click is a press and a release on one control.
    {"a press dragged off the banner clicks nothing",
     {"start", "tick Form2/Timer1", "drag Form1/Picture9 to Form1/Picture4"}, {"windows: Form1+"}},
    {"a press dragged off >> turns no page",
     {"start", "tick Form2/Timer1", "click Form1/Command11", "drag Form1/Command1 to Form1/Picture1"},
     {"shown: Form1/Picture1", "hidden: Form1/Picture3"}},
    {"a press dragged onto >> from elsewhere turns no page",
     {"start", "tick Form2/Timer1", "click Form1/Command11", "drag Form1/Picture1 to Form1/Command1"},
     {"shown: Form1/Picture1"}},
    // The keyboard leaves the panel's button as the panel goes, for the
    // first control it reaches, as the window's first focus went.
    {"after Enter the Lessons! the keyboard is on the lesson tabs",
     {"start", "tick Form2/Timer1", "click Form1/Command11"}, {"focus: Form1/SSTab1"}},
};

// The keyboard alone, from the main window as it opens (the focus on the
// banner strip, the welcome panel up over the lesson book, which the keys
// pass by): each control the keys reach does what a click on it does.
const std::vector<Row> kKeyboard{
    {"Shift+Tab from the welcome panel goes back to the banner strip",
     {"start", "tick Form2/Timer1", "press Form1/Picture8 Shift+Tab"}, {"focus: Form1/Picture4"}},
    {"Tab from Enter the Lessons! goes to the banner, the last in the order",
     {"start", "tick Form2/Timer1", "press Form1/Command11 Tab"}, {"focus: Form1/Picture9"}},
    {"Tab from the banner goes round to the banner strip", {"start", "tick Form2/Timer1", "press Form1/Picture9 Tab"},
     {"focus: Form1/Picture4", "windows: Form1+"}},
    {"Shift+Tab from the banner strip goes round to the banner, the last seen",
     {"start", "tick Form2/Timer1", "press Form1/Picture4 Shift+Tab"}, {"focus: Form1/Picture9", "windows: Form1+"}},
    {"Tab from the lesson tabs goes to the page tabs once the panel is gone",
     {"start", "tick Form2/Timer1", "click Form1/Command11", "press Form1/SSTab1 Tab"}, {"focus: Form1/SSTab2"}},
    {"Shift+Tab from the banner goes back to Enter the Lessons!",
     {"start", "tick Form2/Timer1", "press Form1/Picture9 Shift+Tab"}, {"focus: Form1/Command11"}},
    {"Return presses a button", {"start", "tick Form2/Timer1", "press Form1/Command11 Return"},
     {"hidden: Form1/Picture8", "shown: Form1/Picture1"}},
    {"Space presses a button", {"start", "tick Form2/Timer1", "press Form1/Command11 Space"},
     {"hidden: Form1/Picture8", "shown: Form1/Picture1"}},
    {"Space on OK brings the main window back",
     {"start", "tick Form2/Timer1", "click Form1/Picture9", "press Form3/Command1 Space"}, {"windows: Form1+"}},
    {"Space on the banner opens the sponsorship page", {"start", "tick Form2/Timer1", "press Form1/Picture9 Space"},
     {"windows: Form1- Form3+", "focus: Form3/Command1"}},
    {"Return on the banner opens the sponsorship page", {"start", "tick Form2/Timer1", "press Form1/Picture9 Return"},
     {"windows: Form1- Form3+"}},
    {"keypad Enter on the banner opens the sponsorship page",
     {"start", "tick Form2/Timer1", "press Form1/Picture9 Enter"}, {"windows: Form1- Form3+"}},
    {"Escape on the banner does nothing", {"start", "tick Form2/Timer1", "press Form1/Picture9 Escape"},
     {"windows: Form1+", "focus: Form1/Picture9"}},
    // A held key clicks once, however often the desktop repeats it.
    {"a held Return on >> turns one page",
     {"start", "tick Form2/Timer1", "click Form1/Command11", "hold Form1/Command1 Return"},
     {"shown: Form1/Picture3", "hidden: Form1/Picture2"}},
    {"a held Space on >> turns one page",
     {"start", "tick Form2/Timer1", "click Form1/Command11", "hold Form1/Command1 Space"},
     {"shown: Form1/Picture3", "hidden: Form1/Picture2"}},
    {"Return on Enter the Lessons! leaves the keyboard on the lesson tabs",
     {"start", "tick Form2/Timer1", "press Form1/Command11 Return"}, {"focus: Form1/SSTab1"}},
    {"Right on the lesson tabs turns to the next lesson",
     {"start", "tick Form2/Timer1", "click Form1/Command11", "press Form1/SSTab1 Right"},
     {"shown: Form1/Label11", "hidden: Form1/SSTab2"}},
    {"Left on the lesson tabs turns back",
     {"start", "tick Form2/Timer1", "click Form1/Command11", "press Form1/SSTab1 Right", "press Form1/SSTab1 Left"},
     {"shown: Form1/SSTab2", "hidden: Form1/Label11", "hidden: Form1/Picture8"}},
    {"Left on the first lesson tab stays",
     {"start", "tick Form2/Timer1", "click Form1/Command11", "press Form1/SSTab1 Left"},
     {"shown: Form1/SSTab2", "hidden: Form1/Label11"}},
    // Each of Up and Down moving the lesson, or both, would leave another
    // lesson than the second.
    {"Up and Down are not the lesson tabs'",
     {"start", "tick Form2/Timer1", "click Form1/Command11", "press Form1/SSTab1 Right", "press Form1/SSTab1 Up",
      "press Form1/SSTab1 Down", "press Form1/SSTab1 Down"},
     {"shown: Form1/Label11", "hidden: Form1/Label12", "hidden: Form1/Label13", "hidden: Form1/Picture8"}},
    {"Down on the lesson tabs stays, Down on the page tabs turns the page",
     {"start", "tick Form2/Timer1", "click Form1/Command11", "press Form1/SSTab1 Down", "press Form1/SSTab2 Down"},
     {"shown: Form1/SSTab2", "hidden: Form1/Label11", "shown: Form1/Picture3", "hidden: Form1/Picture1"}},
    {"Down on the page tabs turns the page",
     {"start", "tick Form2/Timer1", "click Form1/Command11", "press Form1/SSTab2 Down"},
     {"shown: Form1/Picture3", "hidden: Form1/Picture1"}},
    {"Right on the page tabs turns the page",
     {"start", "tick Form2/Timer1", "click Form1/Command11", "press Form1/SSTab2 Right"},
     {"shown: Form1/Picture3", "hidden: Form1/Picture1"}},
    {"Up on the page tabs turns back",
     {"start", "tick Form2/Timer1", "click Form1/Command11", "press Form1/SSTab2 Down", "press Form1/SSTab2 Down",
      "press Form1/SSTab2 Up"},
     {"shown: Form1/Picture3", "hidden: Form1/Picture2"}},
    {"Up on the first page tab stays", {"start", "tick Form2/Timer1", "click Form1/Command11", "press Form1/SSTab2 Up"},
     {"shown: Form1/Picture1"}},
    {"Down on the last page tab stays",
     {"start", "tick Form2/Timer1", "click Form1/Command11", "click Form1/SSTab2/tab 5", "press Form1/SSTab2 Down"},
     {"shown: Form1/Picture7"}},
};

std::string windows(Driver& driver)
{
    std::string state;
    for (const char* form : {"Form1", "Form2", "Form3"})
        if (driver.exists(form)) {
            // Appended piece by piece: GCC 12 warns (-Wrestrict) falsely on a
            // sum of temporaries here, which CI's -Werror would stop at.
            if (!state.empty())
                state += ' ';
            state.append(form).append(driver.visible(form) ? "+" : "-");
        }
    return state;
}

// The keyboard's focus moved to the control by Tab, as a user without a
// mouse moves it; a control it never reaches fails the row.
void tabTo(Driver& driver, std::string_view path)
{
    const std::string_view form = path.substr(0, path.find('/'));
    for (int step = 0; driver.focus() != path; ++step) {
        if (step > 40)
            throw std::invalid_argument(std::string(path) + " is not reached by the keyboard");
        driver.key(form, "Tab", 0);
        driver.betweenEvents();
    }
}

// "Form1/SSTab1 Right": the focus moved to the path by the keyboard, then
// the key, held for `repeats` repeats.
void press(Driver& driver, std::string_view pathAndKey, int repeats)
{
    const auto space = pathAndKey.find(' ');
    if (space == std::string_view::npos)
        throw std::invalid_argument("a press without a key: \"" + std::string(pathAndKey) + "\"");
    const std::string_view path = pathAndKey.substr(0, space);
    tabTo(driver, path);
    driver.key(path.substr(0, path.find('/')), pathAndKey.substr(space + 1), repeats);
}

// "Form1/Picture9 to Form1/Picture4".
void drag(Driver& driver, std::string_view fromAndTo)
{
    const auto to = fromAndTo.find(" to ");
    if (to == std::string_view::npos)
        throw std::invalid_argument("a drag without \" to \": \"" + std::string(fromAndTo) + "\"");
    driver.drag(fromAndTo.substr(0, to), fromAndTo.substr(to + 4));
}

void act(Driver& driver, std::string_view event)
{
    const auto split = event.find(' ');
    const std::string_view verb = event.substr(0, split);
    const std::string_view rest = split == std::string_view::npos ? std::string_view() : event.substr(split + 1);
    if (verb == "start")
        driver.start();
    else if (verb == "tick")
        driver.tick(rest);
    else if (verb == "click")
        driver.click(rest);
    else if (verb == "doubleClick")
        driver.doubleClick(rest);
    else if (verb == "tripleClick")
        driver.tripleClick(rest);
    else if (verb == "close")
        driver.closeByDesktop(rest);
    else if (verb == "destroy")
        driver.destroyOutside(rest);
    else if (verb == "press")
        press(driver, rest, 0);
    else if (verb == "hold")
        press(driver, rest, 3);
    else if (verb == "hover")
        driver.hover(rest);
    else if (verb == "drag")
        drag(driver, rest);
    else
        throw std::invalid_argument("unknown event \"" + std::string(verb) + "\" in \"" + std::string(event) +
                                    "\"");
    driver.betweenEvents();
}

// Empty when the expectation holds; otherwise what was found instead.
std::string check(Driver& driver, std::string_view expected)
{
    const auto colon = expected.find(": ");
    if (colon == std::string_view::npos)
        throw std::invalid_argument("unknown expectation \"" + std::string(expected) + "\"");
    const std::string_view what = expected.substr(0, colon);
    const std::string want(expected.substr(colon + 2));
    std::string found;
    if (what == "windows")
        found = windows(driver);
    else if (what == "runs ended")
        found = std::to_string(driver.runsEnded());
    else if (what == "shown" || what == "hidden")
        found = driver.visible(want) == (what == "shown") ? want : "not " + std::string(what);
    else if (what.starts_with("text "))
        found = driver.text(what.substr(5));
    else if (what == "focus")
        found = driver.focus();
    else if (what == "cursor")
        found = driver.cursor();
    else
        throw std::invalid_argument("unknown expectation \"" + std::string(what) + "\" in \"" +
                                    std::string(expected) + "\"");
    return found == want ? std::string() : "\"" + found + "\"";
}

} // namespace

int runBehaviourTables()
{
    int passed = 0;
    int failed = 0;
    for (const auto* table : {&kFlow, &kMainWindow, &kKeyboard}) {
        for (const Row& row : *table) {
            const auto driver = newRun();
            std::string faults;
            try {
                for (const std::string_view event : row.events)
                    act(*driver, event);
                for (const std::string_view expected : row.expected)
                    if (const std::string found = check(*driver, expected); !found.empty())
                        faults += "\n    wanted " + std::string(expected) + ", found " + found;
            } catch (const std::exception& fault) {
                faults += "\n    " + std::string(fault.what());
            }
            if (faults.empty()) {
                ++passed;
            } else {
                ++failed;
                std::printf("FAIL: %.*s%s\n", int(row.name.size()), row.name.data(), faults.c_str());
            }
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed;
}

} // namespace korvello::behaviour
