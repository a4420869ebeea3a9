// The core's own rules where a fault would hide behind a working desktop:
// which monitor a window belongs on, keeping a window on a screen, centring
// on a monitor that does not start at 0,0, the widest time of a day, the
// readable colour pairs of each kind of scheme, the status panels' widths and
// which tab a click lands on. Plain C++: no toolkit, no display. Each table
// row prints one line when it fails; the exit status counts the failures.

#include "model/Geometry.h"
#include "model/Scheme.h"
#include "model/StatusPanels.h"
#include "model/TabStrip.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using namespace korvello;

namespace {

int failures = 0;

std::string show(int value) { return std::to_string(value); }
std::string show(Point p) { return show(p.x) + "," + show(p.y); }
std::string show(const Rect& r) { return show(r.left) + "," + show(r.top) + " " + show(r.width) + "x" + show(r.height); }
std::string show(Rgb c) { return "rgb(" + show(c.red) + "," + show(c.green) + "," + show(c.blue) + ")"; }
template <typename T> std::string show(const std::vector<T>& items)
{
    std::string text;
    for (const T& item : items)
        text += (text.empty() ? "" : " | ") + show(item);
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

// --- Monitors ---------------------------------------------------------------

void monitors()
{
    const std::vector<Monitor> primaryLeft{{{0, 0, 1920, 1080}, true}, {{1920, 0, 1280, 1024}, false}};
    // A smaller monitor on the left, the primary one on the right.
    const std::vector<Monitor> primaryRight{{{0, 0, 960, 1080}, false}, {{960, 0, 1920, 1080}, true}};
    const std::vector<Monitor> unmarked{{{0, 0, 1024, 768}, false}, {{1024, 0, 800, 600}, false}};

    expect("primary: the marked one on the left", primaryMonitor(primaryLeft), Rect{0, 0, 1920, 1080});
    expect("primary: the marked one on the right", primaryMonitor(primaryRight), Rect{960, 0, 1920, 1080});
    expect("primary: the first when none is marked", primaryMonitor(unmarked), Rect{0, 0, 1024, 768});
    expect("primary: none without monitors", primaryMonitor({}), Rect{});

    struct Row {
        std::string_view name;
        const std::vector<Monitor>& monitors;
        Rect window;
        Rect holding;
    };
    const std::array rows{
        Row{"holding: wholly on the second", primaryLeft, {2000, 100, 633, 446}, {1920, 0, 1280, 1024}},
        Row{"holding: the larger part, on the smaller monitor", primaryRight, {400, 100, 633, 446},
            {0, 0, 960, 1080}},
        Row{"holding: the larger part, on the larger monitor", primaryRight, {800, 100, 633, 446},
            {960, 0, 1920, 1080}},
        Row{"holding: on none, the primary", primaryRight, {5000, 5000, 633, 446}, {960, 0, 1920, 1080}},
        Row{"holding: a hair over the edge of the first", primaryLeft, {1919, 0, 1, 1}, {0, 0, 1920, 1080}},
    };
    for (const Row& row : rows)
        expect(row.name, monitorHolding(row.monitors, row.window), row.holding);
}

// --- Keeping and centring -----------------------------------------------------

void placing()
{
    struct Row {
        std::string_view name;
        Rect outer;
        Rect screen;
        Point kept;
    };
    const Rect screen{0, 0, 800, 600};
    const std::array rows{
        Row{"kept: wholly on the screen stays", {100, 80, 200, 150}, screen, {100, 80}},
        Row{"kept: touching the right and bottom edges stays", {600, 450, 200, 150}, screen, {600, 450}},
        Row{"kept: a pixel over the right and bottom edges", {601, 451, 200, 150}, screen, {600, 450}},
        Row{"kept: off the left and top", {-40, -10, 200, 150}, screen, {0, 0}},
        Row{"kept: larger than the screen, the top-left on it", {100, 100, 900, 700}, screen, {0, 0}},
        Row{"kept: larger, from above the screen", {-50, -30, 900, 700}, screen, {0, 0}},
        Row{"kept: on a monitor right of another", {3100, 900, 200, 150}, {1920, 0, 1280, 1024}, {3000, 874}},
    };
    for (const Row& row : rows)
        expect(row.name, keptOnScreen(row.outer, row.screen), row.kept);

    // (1280 - 633) / 2 = 323.5 goes to 324; (1024 - 446) / 2 = 289.
    expect("centred on a monitor that starts at 1920,-200", centredOn({1920, -200, 1280, 1024}, 633, 446),
           Point{2244, 89});
    expect("centred on a screen smaller than the window", centredOn({0, 0, 320, 240}, 394, 294), Point{-37, -27});
}

// --- The time panel -------------------------------------------------------------

void widestTime()
{
    // An afternoon marker wider than the morning one, and one minute wider
    // than the others: a search of the morning only, or of one hour, misses.
    const auto twelveHour = [](int hour, int minute) { return (hour >= 12 ? 60 : 50) + (minute == 48 ? 3 : 0); };
    expect("widest time: the afternoon's, at the widest minute", widestTimeOfDay(twelveHour), 63);
    // A two-digit hour wider than a one-digit one, late in the evening only.
    const auto latest = [](int hour, int minute) { return (hour >= 22 ? 41 : 40) + (minute == 7 ? 2 : 0); };
    expect("widest time: the last hours of the day", widestTimeOfDay(latest), 43);
}

void statusPanels()
{
    const std::array panels{
        Panel{.style = PanelStyle::Text, .width = 3750, .text = "Electric Korvello v1.0 (DEMO)"},
        Panel{.style = PanelStyle::Text, .width = 3750},
        Panel{.style = PanelStyle::Time, .width = 600},
        Panel{.style = PanelStyle::Date, .width = 1125},
    };
    const StatusBar bar{.panels = panels};
    expect("panels: a time that fits changes nothing", statusPanelRects(bar, 27, 40),
           std::vector<Rect>{{0, 2, 250, 25}, {250, 2, 250, 25}, {500, 2, 40, 25}, {540, 2, 75, 25}});
    expect("panels: a wider time takes from the blank panel", statusPanelRects(bar, 27, 70),
           std::vector<Rect>{{0, 2, 250, 25}, {250, 2, 220, 25}, {470, 2, 70, 25}, {540, 2, 75, 25}});
    expect("panels: never more than the blank panel has", statusPanelRects(bar, 27, 400),
           std::vector<Rect>{{0, 2, 250, 25}, {250, 2, 0, 25}, {250, 2, 290, 25}, {540, 2, 75, 25}});

    // Beside a panel with text the time panel takes nothing.
    const std::array written{
        Panel{.style = PanelStyle::Text, .width = 3750, .text = "Ready"},
        Panel{.style = PanelStyle::Time, .width = 600},
    };
    expect("panels: no room taken from a panel with text", statusPanelRects({.panels = written}, 27, 70),
           std::vector<Rect>{{0, 2, 250, 25}, {250, 2, 40, 25}});
}

// --- Colours ------------------------------------------------------------------

void colours()
{
    constexpr Scheme dark{.windowBackground = {30, 30, 30}, .windowText = {230, 230, 230},
                          .buttonFace = {50, 50, 50}, .buttonText = {230, 230, 230}};
    constexpr Scheme highContrast{.windowBackground = {0, 0, 0}, .windowText = {255, 255, 255},
                                  .buttonFace = {0, 0, 0}, .buttonText = {255, 255, 0}};
    constexpr Rgb black{0, 0, 0};
    constexpr Rgb white{255, 255, 255};
    constexpr Rgb grey{192, 192, 192};
    constexpr Rgb darkRed{128, 0, 0};

    struct Row {
        std::string_view name;
        Colour text;
        Colour ground;
        const Scheme& scheme;
        double minimum;
        Rgb wantedText;
        Rgb wantedGround;
    };
    const std::array rows{
        Row{"light: scheme text on a white page", kButtonText, kWhite, kClassicScheme, kTextContrast, black, white},
        Row{"light: a caption on a fixed grey", kButtonText, kLightGrey, kClassicScheme, kCaptionContrast, black,
            grey},
        Row{"dark: light text on a white page falls back to black", kButtonText, kWhite, dark, kTextContrast, black,
            white},
        Row{"dark: fixed white on dark red stays", kWhite, kDarkRed, dark, kTextContrast, white, darkRed},
        Row{"dark: the scheme's own pair stays", kButtonText, kButtonFace, dark, kTextContrast, {230, 230, 230},
            {50, 50, 50}},
        Row{"dark: fixed black on the dark face: the face falls back", kBlack, kButtonFace, dark, kCaptionContrast,
            black, grey},
        Row{"high contrast: yellow on a fixed grey falls back to black", kButtonText, kLightGrey, highContrast,
            kCaptionContrast, black, grey},
        Row{"high contrast: the scheme's own pair stays", kButtonText, kButtonFace, highContrast, kTextContrast,
            {255, 255, 0}, black},
        Row{"high contrast: white window text on a white page falls back", kWindowText, kWhite, highContrast,
            kTextContrast, black, white},
    };
    for (const Row& row : rows) {
        const TextColours found = readable(row.text, row.ground, row.scheme, row.minimum);
        expect(std::string(row.name) + " (text)", found.text, row.wantedText);
        expect(std::string(row.name) + " (ground)", found.ground, row.wantedGround);
    }
}

// --- Tabs -----------------------------------------------------------------------

void tabsUnderClicks()
{
    // The lesson tabs along the top: 633 pixels over five tabs, 20 deep.
    const TabStripGeometry top(633, 353, 20, 5, false);
    // The page tabs down the right: 329 pixels over six tabs.
    const TabStripGeometry right(633, 329, 20, 6, true);
    struct Row {
        std::string_view name;
        const TabStripGeometry& strip;
        Point at;
        int tabs;
        int tab;
    };
    const std::array rows{
        Row{"top: the first pixel", top, {0, 0}, 5, 0},
        Row{"top: the last pixel of the first tab", top, {125, 10}, 5, 0},
        Row{"top: the first pixel of the second tab", top, {126, 10}, 5, 1},
        Row{"top: the last pixel of the strip", top, {632, 19}, 5, 4},
        Row{"top: the page below the strip", top, {632, 20}, 5, -1},
        Row{"top: past the tabs there are", top, {400, 10}, 3, -1},
        Row{"right: the first tab's last pixel", right, {613, 53}, 6, 0},
        Row{"right: the second tab's first pixel", right, {613, 54}, 6, 1},
        Row{"right: the last tab's corner", right, {632, 328}, 6, 5},
        Row{"right: the page left of the strip", right, {612, 100}, 6, -1},
    };
    for (const Row& row : rows)
        expect(row.name, row.strip.tabAt(row.at, row.tabs), row.tab);
}

} // namespace

int main()
{
    monitors();
    placing();
    widestTime();
    statusPanels();
    colours();
    tabsUnderClicks();
    std::printf("core: %d failures\n", failures);
    return failures == 0 ? 0 : 1;
}
