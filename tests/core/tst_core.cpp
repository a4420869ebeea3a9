// The core's own rules where a fault would hide behind a working desktop:
// which monitor a window belongs on, keeping a window on a screen, centring
// on a monitor that does not start at 0,0, the widest time of a day and the
// widest date of a year, the readable colour pairs of each kind of scheme,
// the status panels' widths, the part of a page's frame under the pointer,
// which tab a click lands on, the controls the keyboard passes by beneath a
// window above them, and decoding the stored pictures, including files that
// lie about their own size. Plain C++: no toolkit, no display. Each table
// row prints one line when it fails; the exit status counts the failures.

#include "model/Bitmap.h"
#include "model/Covering.h"
#include "model/DoubleClick.h"
#include "model/Geometry.h"
#include "model/PictureScaling.h"
#include "model/Scale.h"
#include "model/Scheme.h"
#include "model/Sha256.h"
#include "model/StatusPanels.h"
#include "model/TabStrip.h"
#include "model/TitleBar.h"
#include "model/WindowScale.h"
#include "tests/core/Expect.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace korvello;

namespace korvello {
// A decoded picture's size; none when the decoder refused it.
std::string show(const std::optional<BitmapSize>& size)
{
    return size ? std::to_string(size->width) + "x" + std::to_string(size->height) : "refused";
}
} // namespace korvello

namespace {

using namespace korvello::tests;

// --- Monitors ---------------------------------------------------------------

void monitors()
{
    // Each monitor's work area its screen less a taskbar 40 pixels high.
    const auto monitor = [](Rect screen, bool primary) {
        return Monitor{screen, {screen.left, screen.top, screen.width, screen.height - 40}, primary};
    };
    const std::vector<Monitor> primaryLeft{monitor({0, 0, 1920, 1080}, true), monitor({1920, 0, 1280, 1024}, false)};
    // A smaller monitor on the left, the primary one on the right.
    const std::vector<Monitor> primaryRight{monitor({0, 0, 960, 1080}, false), monitor({960, 0, 1920, 1080}, true)};
    const std::vector<Monitor> unmarked{monitor({0, 0, 1024, 768}, false), monitor({1024, 0, 800, 600}, false)};

    expect("primary: the marked one on the left", primaryMonitor(primaryLeft).screen, Rect{0, 0, 1920, 1080});
    expect("primary: the marked one on the right", primaryMonitor(primaryRight).screen, Rect{960, 0, 1920, 1080});
    expect("primary: the first when none is marked", primaryMonitor(unmarked).screen, Rect{0, 0, 1024, 768});
    expect("primary: its work area too", primaryMonitor(unmarked).work, Rect{0, 0, 1024, 728});
    expect("primary: none without monitors", primaryMonitor({}).screen, Rect{});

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
        Row{"holding: on none, the primary first and not last", primaryLeft, {4000, 100, 633, 446},
            {0, 0, 1920, 1080}},
        Row{"holding: a hair over the edge of the first", primaryLeft, {1919, 0, 1, 1}, {0, 0, 1920, 1080}},
    };
    for (const Row& row : rows)
        expect(row.name, monitorHolding(row.monitors, row.window).screen, row.holding);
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

// --- The scale a window is drawn at ------------------------------------------

void windowScale()
{
    // The main window: a 633x446 client area at 96 dpi, in a frame of 3
    // pixels a side and a title bar of 23 at 96 dpi, all scaled.
    const auto mainWindowFits = [](Rect work) {
        return [work](int dpi) {
            const int width = (633 + 6) * dpi / 96;
            const int height = (446 + 26) * dpi / 96;
            return width <= work.width && height <= work.height;
        };
    };
    struct Row {
        std::string_view name;
        int monitorDpi;
        Rect work;
        int drawn;
    };
    const std::array rows{
        Row{"scale: 150% fits a 1920x1040 work area", 144, {0, 0, 1920, 1040}, 144},
        Row{"scale: 150% on 800x600 falls to 125%", 144, {0, 0, 800, 600}, 120},
        Row{"scale: 200% on 800x600 falls to 125%", 192, {0, 0, 800, 600}, 120},
        Row{"scale: 150% over a work area 700 high falls to 125%", 144, {0, 0, 1366, 700}, 120},
        Row{"scale: 175% on 1366x738 falls to the step beneath, 150%", 168, {0, 0, 1366, 738}, 144},
        // 175% is 1118x826 there, 150% 958x708: each step down is tried.
        Row{"scale: 200% on 1366x738 falls past 175% to 150%", 192, {0, 0, 1366, 738}, 144},
        Row{"scale: 110% that does not fit falls to 100%", 106, {0, 0, 700, 500}, 96},
        Row{"scale: 100% stays on a screen too small", 96, {0, 0, 320, 240}, 96},
        Row{"scale: a monitor under 96 dpi draws the layout at 96", 72, {0, 0, 1920, 1080}, 96},
    };
    for (const Row& row : rows)
        expect(row.name, fittingDpi(row.monitorDpi, mainWindowFits(row.work)), row.drawn);

    // A browser's viewport, in device pixels: the window goes below 96 dpi
    // to the largest whole scale that fits, and a zoomed-out page that fits
    // keeps its own scale.
    const std::array browser{
        Row{"viewport: a phone at 3x, 1170 wide, takes the step 175%", 288, {0, 0, 1170, 2532}, 168},
        Row{"viewport: a phone turned at 3x, 1170 high", 288, {0, 0, 2532, 1170}, 216},
        Row{"viewport: 390x844 at 1x goes below 96, to what fits", 96, {0, 0, 390, 844}, 58},
        Row{"viewport: zoomed out to 50% keeps 48", 48, {0, 0, 800, 600}, 48},
        Row{"viewport: 50% on a viewport too small for it", 48, {0, 0, 200, 600}, 30},
        Row{"viewport: 125% on 800x600 device pixels", 120, {0, 0, 800, 600}, 120},
        Row{"viewport: 200% zoom of 800x600, 800x600 device pixels", 192, {0, 0, 800, 600}, 120},
        Row{"viewport: nothing fits, the least scale", 96, {0, 0, 0, 0}, 1},
    };
    for (const Row& row : browser)
        expect(row.name, fittingDpi(row.monitorDpi, mainWindowFits(row.work), 1), row.drawn);
}

// --- Device pixels back to the layout's -------------------------------------

void deviceToLogical()
{
    // Every device pixel belongs to the one logical pixel whose scaled
    // edges hold it, at whole and fractional scales, above and below 96,
    // left of the origin too.
    for (const int dpi : {24, 48, 58, 72, 96, 120, 144, 168, 175, 192, 288}) {
        const Scale scale(dpi);
        bool holds = true;
        for (int device = -300; device < 300 && holds; ++device) {
            const int logical = scale.logicalAt(device);
            holds = scale.px(logical) <= device && device < scale.px(logical + 1);
        }
        expect("each device pixel in its logical pixel at " + show(dpi) + " dpi", holds, true);
    }
    // At 150% logical pixel 1 is device pixels 2 (1.5 rounds up) to 2, 2 is
    // 3 to 4: a press at device pixel 2 is on logical 1, not 2.
    expect("150%: device 2 on logical 1", Scale(144).logicalAt(2), 1);
    expect("150%: device 3 on logical 2", Scale(144).logicalAt(3), 2);
    // At 50% logical 1 rounds to nothing (1 to 1), logical 2 is device 1.
    expect("50%: device 1 on logical 2", Scale(48).logicalAt(1), 2);

    // A line one logical pixel thin keeps a device pixel where its edges
    // round to one place (at 50% pixel 1 runs from 1 to 1), and what is
    // empty stays empty.
    struct Row {
        std::string_view name;
        int dpi;
        Rect logical;
        Rect device;
    };
    const std::array rects{
        Row{"50%: a 1-pixel line whose edges meet", 48, {1, 1, 1, 1}, {1, 1, 1, 1}},
        Row{"50%: a 1-pixel column 5 high", 48, {3, 0, 1, 5}, {2, 0, 1, 3}},
        Row{"25%: a 1-pixel line", 24, {2, 6, 5, 1}, {1, 2, 1, 1}},
        Row{"50%: an empty rectangle stays empty", 48, {1, 1, 0, 3}, {1, 1, 0, 1}},
    };
    for (const Row& row : rects)
        expect(row.name, Scale(row.dpi).rect(row.logical), row.device);
}

// --- Pictures drawn at a window's scale --------------------------------------

void scaledPictures()
{
    using Pixels = std::vector<std::uint32_t>;
    const auto scaled = [](const Pixels& picture, int pictureWidth, const Rect& part, int width, int height) {
        Pixels out(std::size_t(width) * std::size_t(height));
        scalePicturePart(picture.data(), pictureWidth, part, width, height, out.data(), width);
        return out;
    };
    const std::uint32_t k = 0xff000000, w = 0xffffffff, g = 0xff808080;
    // A staff line one pixel thick on a white ground, 4 rows high.
    const Pixels staff{w, w, w, w, k, k, w, w};
    expect("enlarged 2x: blocks", scaled(staff, 2, {0, 0, 2, 4}, 4, 2 * 4),
           Pixels{w, w, w, w, w, w, w, w, w, w, w, w, w, w, w, w, k, k, k, k, k, k, k, k, w, w, w, w, w, w, w, w});
    expect("halved: the line survives as grey", scaled(staff, 2, {0, 0, 2, 4}, 1, 2), Pixels{w, g});
    // Three rows to two: device row 0 covers row 0 and half of row 1.
    const Pixels rows{0xff000000, 0xff0000ff, 0xff000000};
    expect("3 rows to 2: weighted by the part covered", scaled(rows, 1, {0, 0, 1, 3}, 1, 2),
           Pixels{0xff000055, 0xff000055});
    // Shrunk across and enlarged down at once, each axis by its own rule.
    const Pixels wide{0xff000010, 0xff000030};
    expect("shrunk across, enlarged down", scaled(wide, 2, {0, 0, 2, 1}, 1, 3),
           Pixels{0xff000020, 0xff000020, 0xff000020});
    // Only the part is read.
    const Pixels grid{1, 2, 3, 4, 5, 6, 7, 8, 9};
    expect("a part, enlarged", scaled(grid, 3, {1, 1, 1, 1}, 2, 1), Pixels{5, 5});
}

// --- Double-clicks -------------------------------------------------------------

void doubleClicks()
{
    const DoubleClickLimits mouse{500, 2};
    struct Press {
        Point at;
        double time;
    };
    struct Row {
        std::string_view name;
        std::vector<Press> presses;
        std::vector<bool> seconds;
    };
    const std::array rows{
        Row{"two quick presses in one place", {{{10, 10}, 0}, {{10, 10}, 300}}, {false, true}},
        Row{"the third starts afresh, the fourth is a second", {{{10, 10}, 0}, {{10, 10}, 100}, {{10, 10}, 200}, {{10, 10}, 300}},
            {false, true, false, true}},
        Row{"too slow", {{{10, 10}, 0}, {{10, 10}, 501}}, {false, false}},
        Row{"just in time", {{{10, 10}, 0}, {{10, 10}, 500}}, {false, true}},
        Row{"2 pixels away is one place", {{{10, 10}, 0}, {{12, 8}, 100}}, {false, true}},
        Row{"3 pixels away is another", {{{10, 10}, 0}, {{13, 10}, 100}}, {false, false}},
        Row{"a clock that went back", {{{10, 10}, 1000}, {{10, 10}, 900}}, {false, false}},
    };
    for (const Row& row : rows) {
        DoubleClicks clicks;
        std::vector<bool> seconds;
        for (const Press& press : row.presses)
            seconds.push_back(clicks.press(press.at, press.time, mouse));
        expect(row.name, seconds == row.seconds, true);
    }
    DoubleClicks clicks;
    clicks.press({10, 10}, 0, mouse);
    clicks.forget();
    expect("a key between: the next press is a first", clicks.press({10, 10}, 100, mouse), false);
}

// --- Digests ---------------------------------------------------------------------

void digests()
{
    const auto hex = [](std::string_view text) {
        const Sha256Digest digest = sha256(std::as_bytes(std::span(text.data(), text.size())));
        std::string out;
        for (const std::uint8_t byte : digest) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", unsigned(byte));
            out += two;
        }
        return out;
    };
    // FIPS 180-4's examples, and lengths either side of a block's last
    // eight bytes.
    expect("sha256 of nothing", hex(""), std::string("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    expect("sha256 of abc", hex("abc"), std::string("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    expect("sha256 of 56 bytes", hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
           std::string("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"));
    expect("sha256 of 64 bytes", hex(std::string(64, 'a')),
           std::string("ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"));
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

// The widest date of a year, found by trying every day of it.
int widestDateByEveryDay(int year, const std::function<int(int, int, int)>& width)
{
    int widest = 0;
    for (std::chrono::sys_days day = std::chrono::year(year) / 1 / 1; day < std::chrono::year(year + 1) / 1 / 1;
         day += std::chrono::days(1)) {
        const std::chrono::year_month_day date(day);
        widest = std::max(widest, width(year, int(unsigned(date.month())), int(unsigned(date.day()))));
    }
    return widest;
}

void widestDate()
{
    // Pixels of made-up names: September and Wednesday the widest, March
    // and Friday close behind; one-digit days narrower.
    constexpr std::array monthWidths{30, 31, 44, 20, 15, 22, 21, 33, 46, 34, 38, 36};
    constexpr std::array weekdayWidths{33, 31, 35, 49, 40, 45, 38}; // Sunday first
    const auto weekdayOf = [](int year, int month, int day) {
        return std::chrono::weekday(std::chrono::sys_days(std::chrono::year(year) / month / day)).c_encoding();
    };
    const auto digits = [](int day) { return day < 10 ? 7 : 14; };
    const auto longDate = [&](int year, int month, int day) {
        return weekdayWidths[weekdayOf(year, month, day)] + monthWidths[month - 1] + digits(day) + 30;
    };
    const auto numeric = [&](int, int month, int day) { return digits(day) + digits(month) + 28; };
    const auto monthOnly = [&](int, int month, int day) { return monthWidths[month - 1] + digits(day); };
    struct Row {
        const char* name;
        int year;
        std::function<int(int, int, int)> width;
    };
    const Row rows[] = {
        {"widest date: weekday and month names, 2026", 2026, longDate},
        {"widest date: weekday and month names, a leap year", 2028, longDate},
        {"widest date: numbers alone, two-digit months and days", 2026, numeric},
        {"widest date: a month name without a weekday", 2027, monthOnly},
    };
    for (const Row& row : rows)
        expect(row.name, widestDateOfYear(row.year, row.width), widestDateByEveryDay(row.year, row.width));
    expect("widest date: the names' sum", widestDateOfYear(2026, longDate), 49 + 46 + 14 + 30);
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
    expect("panels: a time that fits changes nothing", statusPanelRects(bar, 27, {.time = 40}),
           std::vector<Rect>{{0, 2, 250, 25}, {250, 2, 250, 25}, {500, 2, 40, 25}, {540, 2, 75, 25}});
    expect("panels: a wider time takes from the blank panel", statusPanelRects(bar, 27, {.time = 70}),
           std::vector<Rect>{{0, 2, 250, 25}, {250, 2, 220, 25}, {470, 2, 70, 25}, {540, 2, 75, 25}});
    expect("panels: never more than the blank panel has", statusPanelRects(bar, 27, {.time = 400}),
           std::vector<Rect>{{0, 2, 250, 25}, {250, 2, 0, 25}, {250, 2, 290, 25}, {540, 2, 75, 25}});
    // The date panel takes from the blank panel past the time panel, which
    // moves left whole.
    expect("panels: a wider date takes from the blank panel", statusPanelRects(bar, 27, {.time = 40, .date = 100}),
           std::vector<Rect>{{0, 2, 250, 25}, {250, 2, 225, 25}, {475, 2, 40, 25}, {515, 2, 100, 25}});
    expect("panels: a wider time and date both take from the blank panel",
           statusPanelRects(bar, 27, {.time = 70, .date = 100}),
           std::vector<Rect>{{0, 2, 250, 25}, {250, 2, 195, 25}, {445, 2, 70, 25}, {515, 2, 100, 25}});
    expect("panels: the date gets what the time left of the blank panel",
           statusPanelRects(bar, 27, {.time = 70, .date = 400}),
           std::vector<Rect>{{0, 2, 250, 25}, {250, 2, 0, 25}, {250, 2, 70, 25}, {320, 2, 295, 25}});

    // Beside a panel with text the time panel takes nothing.
    const std::array written{
        Panel{.style = PanelStyle::Text, .width = 3750, .text = "Ready"},
        Panel{.style = PanelStyle::Time, .width = 600},
    };
    expect("panels: no room taken from a panel with text", statusPanelRects({.panels = written}, 27, {.time = 70}),
           std::vector<Rect>{{0, 2, 250, 25}, {250, 2, 40, 25}});
}

// --- Colours ------------------------------------------------------------------

void colours()
{
    constexpr Scheme dark{.windowBackground = {30, 30, 30}, .windowText = {230, 230, 230},
                          .buttonFace = {50, 50, 50}, .buttonText = {230, 230, 230}};
    constexpr Scheme highContrast{.windowBackground = {0, 0, 0}, .windowText = {255, 255, 255},
                                  .buttonFace = {0, 0, 0}, .buttonText = {255, 255, 0}};
    // Grey text reads 3.85:1 on white: enough for a caption, not for body text.
    constexpr Scheme greyText{.windowBackground = {255, 255, 255}, .windowText = {130, 130, 130},
                              .buttonFace = {192, 192, 192}, .buttonText = {130, 130, 130}};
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
        Row{"grey text: 3.85:1 on a white page falls back to black", kButtonText, kWhite, greyText, kTextContrast,
            black, white},
        Row{"grey text: 3.85:1 is enough for a caption", kButtonText, kWhite, greyText, kCaptionContrast,
            {130, 130, 130}, white},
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

// --- The frame drawn for a page --------------------------------------------------

void framePartsUnderThePointer()
{
    // A window 639 pixels wide outside: the title bar 3..635 across and
    // 3..20 down; the close box 16x14 at 618,5, two pixels in from the
    // edge; the minimize box at 600,5, two pixels left of it. A press and
    // its release close the window only on the close box, so its edges are
    // where a release off it begins.
    struct Row {
        std::string_view name;
        Point at;
        FramePart part;
    };
    const std::array rows{
        Row{"the close box's top-left", {618, 5}, FramePart::CloseBox},
        Row{"the close box's bottom-right", {633, 18}, FramePart::CloseBox},
        Row{"left of the close box", {617, 10}, FramePart::TitleBar},
        Row{"right of the close box", {634, 10}, FramePart::TitleBar},
        Row{"below the close box", {625, 19}, FramePart::TitleBar},
        Row{"above the close box", {625, 4}, FramePart::TitleBar},
        Row{"the minimize box's right end", {615, 10}, FramePart::MinimizeBox},
        Row{"the edge above the title bar", {625, 2}, FramePart::Edge},
    };
    for (const Row& row : rows)
        expect(row.name, int(framePartAt(639, row.at)), int(row.part));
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

// --- Stored pictures ---------------------------------------------------------

// A BMP file as the artwork program writes one: file header, 40-byte info
// header, for 1 bit a pixel a palette of two, then rows padded to 32 bits.
struct BmpFile {
    std::vector<std::byte> bytes;
    void put(std::size_t at, std::uint32_t value, int width = 4)
    {
        for (int i = 0; i < width; ++i)
            bytes[at + std::size_t(i)] = std::byte((value >> (8 * i)) & 0xff);
    }
};

BmpFile bmp(int width, int height, int bits, const std::vector<std::uint8_t>& rows)
{
    const std::size_t palette = bits == 1 ? 8 : 0;
    BmpFile file{std::vector<std::byte>(54 + palette + rows.size())};
    file.bytes[0] = std::byte{'B'};
    file.bytes[1] = std::byte{'M'};
    file.put(2, std::uint32_t(file.bytes.size()));
    file.put(10, std::uint32_t(54 + palette));
    file.put(14, 40);
    file.put(18, std::uint32_t(width));
    file.put(22, std::uint32_t(height));
    file.put(26, 1, 2);
    file.put(28, std::uint32_t(bits), 2);
    if (bits == 1) {
        file.put(54, 0x000000); // a clear bit is black
        file.put(58, 0xffffff); // a set bit white
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        file.bytes[54 + palette + i] = std::byte(rows[i]);
    return file;
}

std::vector<std::uint32_t> decoded(const BmpFile& file, const Rect& part, PixelWord order = PixelWord::Xrgb)
{
    // One word more, which must stay as it was.
    std::vector<std::uint32_t> pixels(std::size_t(std::max(0, part.width) * std::max(0, part.height)) + 1, 0xdeadbeef);
    if (!decodeBitmap(file.bytes, part, pixels.data(), part.width, order))
        return std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t word) { return word == 0xdeadbeef; })
                   ? std::vector<std::uint32_t>()
                   : pixels;
    if (pixels.back() != 0xdeadbeef)
        return {0xbad};
    pixels.pop_back();
    return pixels;
}

void bitmaps()
{
    // 2x2, 24 bits: the stored rows bottom-up, blue, green, red, two bytes
    // of padding after each row of six.
    const BmpFile colour = bmp(2, 2, 24, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 0,   // bottom row
                                          0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0, 0}); // top row
    using Pixels = std::vector<std::uint32_t>;
    expect("24 bits: the top row first", decoded(colour, {0, 0, 2, 2}),
           Pixels{0xff131211, 0xff161514, 0xff030201, 0xff060504});
    expect("24 bits: a part", decoded(colour, {1, 1, 1, 1}), Pixels{0xff060504});
    BmpFile topDown = colour;
    topDown.put(22, std::uint32_t(-2));
    expect("24 bits stored top-down", decoded(topDown, {0, 0, 1, 2}), Pixels{0xff030201, 0xff131211});

    // 10x1, 1 bit: ten pixels in two bytes, the leftmost in the highest bit.
    const BmpFile mono = bmp(10, 1, 1, {0b1010'0000, 0b0100'0000, 0, 0});
    expect("1 bit: set bits white, clear bits black", decoded(mono, {0, 0, 10, 1}),
           Pixels{0xffffffff, 0xff000000, 0xffffffff, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000,
                  0xff000000, 0xffffffff});
    expect("1 bit: a part across a byte's edge", decoded(mono, {7, 0, 3, 1}), Pixels{0xff000000, 0xff000000, 0xffffffff});

    // Red first in memory, as a canvas takes pixels: blue and red change
    // places, in the stored pixels and in the palette alike.
    expect("24 bits in canvas order", decoded(colour, {0, 1, 2, 1}, PixelWord::Xbgr), Pixels{0xff010203, 0xff040506});
    BmpFile tinted = bmp(2, 1, 1, {0b1000'0000, 0, 0, 0});
    tinted.put(54, 0x102030);
    tinted.put(58, 0x405060);
    expect("1 bit in desktop order", decoded(tinted, {0, 0, 2, 1}), Pixels{0xff405060, 0xff102030});
    expect("1 bit in canvas order", decoded(tinted, {0, 0, 2, 1}, PixelWord::Xbgr), Pixels{0xff605040, 0xff302010});

    expect("the size of a good file", bitmapSize(colour.bytes), std::optional(BitmapSize{2, 2}));
    struct Fault {
        std::string_view name;
        std::size_t at;
        std::uint32_t value;
        int width;
    };
    // Each file is refused as a whole, before any pixel is read.
    const std::array faults{
        Fault{"not a BMP file", 0, 'X', 1},
        Fault{"compressed", 30, 1, 4},
        Fault{"8 bits a pixel", 28, 8, 2},
        Fault{"two planes", 26, 2, 2},
        Fault{"no width", 18, 0, 4},
        Fault{"a negative width", 18, std::uint32_t(-2), 4},
        Fault{"no height", 22, 0, 4},
        Fault{"rows beyond the file's end", 22, 3, 4},
        Fault{"a width whose rows overflow", 18, 0x7fffffff, 4},
        Fault{"pixels said to start inside the header", 10, 20, 4},
        Fault{"pixels said to start past the end", 10, 0xffffffff, 4},
        Fault{"a header shorter than the oldest kind", 14, 12, 4},
        Fault{"a header said to reach past the end", 14, 0xfffffff0, 4},
    };
    for (const Fault& fault : faults) {
        BmpFile file = colour;
        file.put(fault.at, fault.value, fault.width);
        expect(fault.name, bitmapSize(file.bytes), std::optional<BitmapSize>());
        expect(fault.name, decoded(file, {0, 0, 1, 1}), Pixels{});
    }
    BmpFile threeColours = mono;
    threeColours.put(46, 3);
    expect("a 1-bit palette of three", bitmapSize(threeColours.bytes), std::optional<BitmapSize>());
    BmpFile oneColour = mono;
    oneColour.put(46, 1);
    expect("a 1-bit palette of one", bitmapSize(oneColour.bytes), std::optional<BitmapSize>());
    // A header said to be 48 bytes long puts the palette's second colour
    // wholly past the end of the 66-byte file.
    BmpFile paletteCut = mono;
    paletteCut.put(14, 48);
    expect("a 1-bit palette past the end", bitmapSize(paletteCut.bytes), std::optional<BitmapSize>());
    expect("a 1-bit palette past the end", decoded(paletteCut, {0, 0, 1, 1}), Pixels{});
    BmpFile cut = colour;
    cut.bytes.pop_back();
    expect("one byte short", bitmapSize(cut.bytes), std::optional<BitmapSize>());
    expect("nothing at all", bitmapSize({}), std::optional<BitmapSize>());
    constexpr int kLargest = std::numeric_limits<int>::max();
    // The last two: right and bottom edges past the largest int.
    for (const Rect& outside : {Rect{1, 0, 2, 1}, Rect{0, 2, 1, 1}, Rect{-1, 0, 1, 1}, Rect{0, 0, -1, 1},
                                Rect{kLargest, 0, 1, 1}, Rect{0, kLargest, 1, 1}})
        expect("a part outside the picture: " + show(outside), decoded(colour, outside), Pixels{});
}

} // namespace

// A panel over a button and over a box with a button of its own, a button
// astride the panel's edge, and a tabbed book whose first page lies over its
// strip. Twips.
constexpr std::array kCoveringControls{
    ControlDesc{.name = "Panel", .in = "F", .width = 1000, .height = 1000, .tabIndex = 4, .properties = PictureBox{}},
    ControlDesc{.name = "OnPanel", .in = "Panel", .left = 100, .top = 100, .width = 300, .height = 300, .tabIndex = 5,
                .properties = CommandButton{}},
    ControlDesc{.name = "Under", .in = "F", .left = 100, .top = 100, .width = 300, .height = 300, .tabIndex = 0,
                .properties = CommandButton{}},
    ControlDesc{.name = "Box", .in = "F", .width = 800, .height = 800, .tabIndex = 1, .properties = PictureBox{}},
    ControlDesc{.name = "InBox", .in = "Box", .width = 100, .height = 100, .tabIndex = 2, .properties = CommandButton{}},
    ControlDesc{.name = "Astride", .in = "F", .left = 900, .top = 900, .width = 300, .height = 300, .tabIndex = 3,
                .properties = CommandButton{}},
    ControlDesc{.name = "Book", .in = "F", .top = 1200, .width = 1000, .height = 1000, .tabIndex = 6,
                .properties = TabbedContainer{.tabs = 2, .tabsPerRow = 2, .tabHeight = 300}},
    ControlDesc{.name = "Cover", .in = "Book", .tab = 0, .width = 1000, .height = 1000, .tabIndex = 7,
                .properties = PictureBox{}},
};
constexpr FormDesc kCoveringForm{.name = "F", .clientWidth = 2000, .clientHeight = 2400,
                                 .controls = kCoveringControls};

struct CoveringStates : ControlStates {
    std::set<std::string_view> hidden;
    int bookTab = 0;
    bool visible(std::string_view control) const override { return !hidden.contains(control); }
    int currentTab(std::string_view) const override { return bookTab; }
};

void keyboardPassesCoveredControls()
{
    struct Row {
        const char* name;
        std::set<std::string_view> hidden;
        int bookTab;
        std::string order; // Tab from no focus round to the first again
    };
    const Row rows[] = {
        {"covered: the panel hides a button, a box and its button, and the book's strip", {}, 0,
         "Astride Panel OnPanel Cover"},
        {"covered: a box listed beneath a button covers nothing above it", {"Panel"}, 0, "Under Box InBox Astride Cover"},
        {"covered: the book's strip seen on its other page", {"Panel"}, 1, "Under Box InBox Astride Book"},
    };
    for (const Row& row : rows) {
        CoveringStates states;
        states.hidden = row.hidden;
        states.bookTab = row.bookTab;
        std::string order;
        const ControlDesc* first = nextInKeyboardOrder(kCoveringForm, states, nullptr, true);
        for (const ControlDesc* at = first; at && order.size() < 200;) {
            if (!order.empty())
                order += ' ';
            order += at->name;
            if ((at = nextInKeyboardOrder(kCoveringForm, states, at, true)) == first)
                break;
        }
        expect(row.name, order, row.order);
    }
}

int main()
{
    monitors();
    placing();
    windowScale();
    deviceToLogical();
    scaledPictures();
    doubleClicks();
    digests();
    widestTime();
    widestDate();
    statusPanels();
    colours();
    framePartsUnderThePointer();
    tabsUnderClicks();
    keyboardPassesCoveredControls();
    bitmaps();
    std::printf("core: %d failures\n", failures);
    return status();
}
