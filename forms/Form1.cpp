// Form1, the main window: the lesson book SSTab1 with the welcome panel
// Picture8 over its first tab and the lesson pager SSTab2 beneath it, the
// locked-lesson notices, the banner strip Picture4 with the sponsorship banner
// Picture9, and the status bar.
//
// Sections: shared label styles; the frame; the welcome panel; the pager's
// six pages; the status bar; the form; the handlers.

#include "flow/WindowFlow.h"
#include "forms/Forms.h"
#include "forms/Texts.h"
#include "model/Names.h"
#include "model/Units.h"

#include <array>

namespace korvello::forms {

namespace {

// The handlers, written below the description so that the names they use are
// checked against it.
void form1Load(Runtime& r);
// Hung on Picture9's click below, so a plain picture box acts as a button. The unnamed namespace
// is opened again after the form description; within one source file both blocks are the same
// namespace, so this declaration and the later body are one function.
void picture9Click(Runtime& r);
// Reached through Command11, which is a child of the panel it hides.
void command11Click(Runtime& r);
// One function is made for each target page, since a click handler receives only the Runtime and
// cannot be told a page number. kControls takes the addresses of showPage<0> to showPage<5>;
// declaring the template here is enough for that, as the body follows in the same source file.
template <int Page> void showPage(Runtime& r);

// --- Shared label styles ----------------------------------------------------

constexpr Font kArial(double points, bool bold = false) { return {"Arial", points, bold}; }

// Style of the paragraphs on Picture8. Their white background matches the panel's own, so the
// label rectangles do not stand out. The texts in forms/Texts.h were fitted to this font, so a new
// size here means checking the wrapping of all six labels that use it.
constexpr Label welcomeText(std::string_view caption)
{
    // Designated initialisers must follow the order in which Label declares its members, and a
    // member left out keeps Label's default. The size is a whole number of pixels at 96 dpi: 11.25
    // * 96 / 72 = 15.
    return {.caption = caption, .backColor = kWhite, .font = kArial(11.25)};
}
// Style of the running text on the pager's pages. The size is a parameter because two are in use:
// 12 points on "Intro" and "End", 9.75 points on the four pattern pages.
constexpr Label bodyText(std::string_view caption, double points)
{
    // With no background of its own the label shows the white page picture box beneath it, so a
    // change of kPage's colour carries over to this text, unlike the welcome panel's labels, which
    // name their colour themselves.
    return {.caption = caption, .backStyle = BackStyle::Transparent, .font = kArial(points)};
}
// The large heading that opens the pager's first page and its last, in the same rectangle on both.
// Label27, the "Welcome!" box, has the same colours and font but is written out in kControls with
// a border, so a change here does not reach it.
constexpr Label titleBox(std::string_view caption)
{
    // Room for one line only: 26.25 points are 525 twips (20 to the point) and the boxes are 615
    // high, so a caption must fit the 2655 twips of width without wrapping.
    return {.caption = caption, .alignment = Alignment::Centre, .backColor = kDarkRed, .foreColor = kWhite,
            .appearance = Appearance::Flat, .font = kArial(26.25, true)};
}
// The title box with its two colours exchanged. Label4 on "Intro" and Label26 on "End" use it with
// the same caption, so both need changing together if the lesson's name changes.
constexpr Label subtitleBox(std::string_view caption)
{
    return {.caption = caption, .alignment = Alignment::Centre, .backColor = kWhite, .foreColor = kDarkRed,
            .appearance = Appearance::Flat, .font = kArial(24, true)};
}
// Heading of the four pattern pages, the only label style in this section that does not use
// kArial.
constexpr Label patternTitle(std::string_view caption)
{
    // The font's members are given by position, as in kArial: face, points, bold. 20.25 points are
    // 405 twips, one line in the 495-high title labels. The transparent background lets the page's
    // white show through.
    return {.caption = caption, .alignment = Alignment::Centre, .backStyle = BackStyle::Transparent,
            .foreColor = kDarkRed, .font = {"AvantGarde Md BT", 20.25, true}};
}
// A constant and not a function, because Label11 to Label14 show the same words. They sit in the
// same rectangle on tabs 1 to 4 of SSTab1, so moving between the locked lessons leaves the notice
// in place.
constexpr Label kLockedNotice{.caption = "This lesson is not available in the DEMO version",
                              .alignment = Alignment::Centre, .font = kArial(12)};
// The sheet behind each of the pager's six pages. A page's labels, images and buttons are children
// of its picture box, so their positions count from the box's corner, not from SSTab2's. Each box
// ends at 120 + 8895 = 9015 of the pager's 9495 twips, which leaves 480 at the right edge, where
// the tabs are.
constexpr PictureBox kPage{.backColor = kWhite};

// Must agree with SSTab1's count of 5 tabs. Tabs count from 0, so "Lesson 1" is tab 0 and "Lesson
// 5" is tab 4. A sixth caption would not compile, but a missing one would leave an empty string at
// the end.
constexpr std::array<std::string_view, 5> kLessonCaptions{"Lesson 1", "Lesson 2", "Lesson 3", "Lesson 4", "Lesson 5"};
// The position in this array is the page number that showPage and the .tab of each page's picture
// box use: "Intro" is 0, "1" to "4" match their own numbers, and "End" is 5. A page added or
// removed changes this array, SSTab2's .tabs and .tabsPerRow, and the targets of the neighbouring
// buttons.
constexpr std::array<std::string_view, 6> kPageCaptions{"Intro", "1", "2", "3", "4", "End"};

// Panels from left to right. Himetric is a hundredth of a millimetre, so a width in twips is value
// * 1440 / 2540: 6615 gives about 3750, 1058 about 600 and 1984 about 1125. Together that is about
// 9225 of the bar's 9495 twips, so a wider panel has roughly 270 twips to grow into.
constexpr std::array kPanels{
    Panel{.style = PanelStyle::Text, .width = twipsFromHimetric(6615), .text = "Electric Korvello v1.0 (DEMO)",
          .alignment = Alignment::Centre},
    Panel{.style = PanelStyle::Text, .width = twipsFromHimetric(6615)},
    Panel{.style = PanelStyle::Time, .width = twipsFromHimetric(1058), .alignment = Alignment::Centre},
    Panel{.style = PanelStyle::Date, .width = twipsFromHimetric(1984), .alignment = Alignment::Centre},
};

// Every control, twips, each container's children topmost first.
constexpr std::array kControls{
    // --- The frame ----------------------------------------------------------
    ControlDesc{.name = "Picture4", .in = "Form1", .left = 0, .top = 5280, .width = 9495, .height = 735,
                .tabIndex = 5, .properties = PictureBox{.picture = "BannerStripPicture"}},
    ControlDesc{.name = "Picture9", .in = "Picture4", .left = 7440, .top = 120, .width = 1815, .height = 375,
                .tabIndex = 55,
                .properties = PictureBox{.backColor = kWindowBackground, .foreColor = kWindowText,
                                         .borderStyle = BorderStyle::None, .appearance = Appearance::Flat,
                                         .picture = "SponsorBannerPicture", .click = picture9Click}},
    ControlDesc{.name = "SSTab1", .in = "Form1", .left = 0, .top = 0, .width = 9495, .height = 5295, .tabIndex = 0,
                .properties = TabbedContainer{.tabs = 5, .tabsPerRow = 5, .tabOrientation = TabOrientation::Top,
                                              .tabHeight = twipsFromHimetric(529), .tabCaptions = kLessonCaptions,
                                              .font = kArial(8.25), .foreColor = kBlack, .backColor = kButtonFace}},

    // --- The welcome panel, over the whole lesson book ----------------------
    ControlDesc{.name = "Picture8", .in = "SSTab1", .tab = 0, .left = 0, .top = 0, .width = 9495, .height = 5295,
                .tabIndex = 46, .properties = PictureBox{.backColor = kWhite}},
    ControlDesc{.name = "Command11", .in = "Picture8", .left = 7320, .top = 4560, .width = 1935, .height = 495,
                .tabIndex = 47, .properties = CommandButton{.caption = "Enter the Lessons!", .click = command11Click}},
    ControlDesc{.name = "Label33", .in = "Picture8", .left = 960, .top = 3240, .width = 7935, .height = 975,
                .tabIndex = 54, .properties = welcomeText(texts::kLabel33)},
    ControlDesc{.name = "Label32", .in = "Picture8", .left = 960, .top = 4440, .width = 5415, .height = 375,
                .tabIndex = 53, .properties = welcomeText(texts::kLabel32)},
    ControlDesc{.name = "Label31", .in = "Picture8", .left = 960, .top = 2880, .width = 7935, .height = 375,
                .tabIndex = 52,
                .properties = welcomeText("Consequently a Version 2.0 will be released with 5 more lessons.")},
    ControlDesc{.name = "Label30", .in = "Picture8", .left = 960, .top = 2280, .width = 7935, .height = 615,
                .tabIndex = 51, .properties = welcomeText(texts::kLabel30)},
    ControlDesc{.name = "Label29", .in = "Picture8", .left = 960, .top = 1680, .width = 7935, .height = 615,
                .tabIndex = 50, .properties = welcomeText(texts::kLabel29)},
    ControlDesc{.name = "Label28", .in = "Picture8", .left = 960, .top = 1320, .width = 7695, .height = 375,
                .tabIndex = 49, .properties = welcomeText(texts::kLabel28)},
    ControlDesc{.name = "Label27", .in = "Picture8", .left = 480, .top = 360, .width = 2895, .height = 735,
                .tabIndex = 48,
                .properties = Label{.caption = "Welcome!", .alignment = Alignment::Centre, .backColor = kDarkRed,
                                    .foreColor = kWhite, .borderStyle = BorderStyle::FixedSingle,
                                    .font = kArial(26.25, true)}},

    // --- The lesson pager ---------------------------------------------------
    ControlDesc{.name = "SSTab2", .in = "SSTab1", .tab = 0, .left = 0, .top = 360, .width = 9495, .height = 4935,
                .tabIndex = 2,
                .properties = TabbedContainer{.tabs = 6, .tabsPerRow = 6, .tabOrientation = TabOrientation::Right,
                                              .tabHeight = 300, .tabCaptions = kPageCaptions, .font = kArial(8.25),
                                              .foreColor = kButtonText, .backColor = kLightGrey}},

    // Page "Intro"
    ControlDesc{.name = "Picture1", .in = "SSTab2", .tab = 0, .left = 120, .top = 120, .width = 8895, .height = 4695,
                .tabIndex = 6, .properties = kPage},
    ControlDesc{.name = "Command1", .in = "Picture1", .left = 8400, .top = 4320, .width = 375, .height = 255,
                .tabIndex = 28, .properties = CommandButton{.caption = ">>", .click = showPage<1>}},
    ControlDesc{.name = "Label2", .in = "Picture1", .left = 360, .top = 360, .width = 2655, .height = 615,
                .tabIndex = 20, .properties = titleBox("Lesson 1")},
    ControlDesc{.name = "Label5", .in = "Picture1", .left = 960, .top = 2160, .width = 6255, .height = 255,
                .tabIndex = 10, .properties = bodyText("Welcome to our first lesson!", 12)},
    ControlDesc{.name = "Label7", .in = "Picture1", .left = 960, .top = 3720, .width = 5655, .height = 255,
                .tabIndex = 9, .properties = bodyText("Have Fun!", 12)},
    ControlDesc{.name = "Label6", .in = "Picture1", .left = 960, .top = 2520, .width = 6495, .height = 1095,
                .tabIndex = 8, .properties = bodyText(texts::kLabel6, 12)},
    ControlDesc{.name = "Label4", .in = "Picture1", .left = 2280, .top = 1200, .width = 4095, .height = 615,
                .tabIndex = 7, .properties = subtitleBox("\u00BBSpeed\u00BB Picking")},

    // Page "1"
    ControlDesc{.name = "Picture3", .in = "SSTab2", .tab = 1, .left = 120, .top = 120, .width = 8895, .height = 4695,
                .tabIndex = 3, .properties = kPage},
    ControlDesc{.name = "Command3", .in = "Picture3", .left = 120, .top = 4320, .width = 375, .height = 255,
                .tabIndex = 27, .properties = CommandButton{.caption = "<<", .click = showPage<0>}},
    ControlDesc{.name = "Command2", .in = "Picture3", .left = 8400, .top = 4320, .width = 375, .height = 255,
                .tabIndex = 26, .properties = CommandButton{.caption = ">>", .click = showPage<2>}},
    ControlDesc{.name = "Label18", .in = "Picture3", .left = 720, .top = 3600, .width = 7575, .height = 735,
                .tabIndex = 25, .properties = bodyText(texts::kLabel18, 9.75)},
    ControlDesc{.name = "Image1", .in = "Picture3", .left = 2160, .top = 1560, .width = 4875, .height = 1860,
                .properties = Image{.picture = "Pattern1Notation"}},
    ControlDesc{.name = "Label1", .in = "Picture3", .left = 3120, .top = 120, .width = 2655, .height = 495,
                .tabIndex = 11, .properties = patternTitle("1st Pattern")},
    ControlDesc{.name = "Label3", .in = "Picture3", .left = 720, .top = 720, .width = 7575, .height = 855,
                .tabIndex = 4, .properties = bodyText(texts::kLabel3, 9.75)},

    // Page "2"
    ControlDesc{.name = "Picture2", .in = "SSTab2", .tab = 2, .left = 120, .top = 120, .width = 8895, .height = 4695,
                .tabIndex = 21, .properties = kPage},
    ControlDesc{.name = "Command5", .in = "Picture2", .left = 120, .top = 4320, .width = 375, .height = 255,
                .tabIndex = 30, .properties = CommandButton{.caption = "<<", .click = showPage<1>}},
    ControlDesc{.name = "Command4", .in = "Picture2", .left = 8400, .top = 4320, .width = 375, .height = 255,
                .tabIndex = 29, .properties = CommandButton{.caption = ">>", .click = showPage<3>}},
    ControlDesc{.name = "Label17", .in = "Picture2", .left = 720, .top = 3480, .width = 7575, .height = 975,
                .tabIndex = 24, .properties = bodyText(texts::kLabel17, 9.75)},
    ControlDesc{.name = "Label16", .in = "Picture2", .left = 720, .top = 720, .width = 7575, .height = 735,
                .tabIndex = 23, .properties = bodyText(texts::kLabel16, 9.75)},
    ControlDesc{.name = "Image2", .in = "Picture2", .left = 1560, .top = 1560, .width = 6030, .height = 1845,
                .properties = Image{.picture = "Pattern2Notation"}},
    ControlDesc{.name = "Label8", .in = "Picture2", .left = 3240, .top = 120, .width = 2655, .height = 495,
                .tabIndex = 22, .properties = patternTitle("2nd Pattern")},

    // Page "3"
    ControlDesc{.name = "Picture5", .in = "SSTab2", .tab = 3, .left = 120, .top = 120, .width = 8895, .height = 4695,
                .tabIndex = 12, .properties = kPage},
    ControlDesc{.name = "Command7", .in = "Picture5", .left = 120, .top = 4320, .width = 375, .height = 255,
                .tabIndex = 32, .properties = CommandButton{.caption = "<<", .click = showPage<2>}},
    ControlDesc{.name = "Command6", .in = "Picture5", .left = 8400, .top = 4320, .width = 375, .height = 255,
                .tabIndex = 31, .properties = CommandButton{.caption = ">>", .click = showPage<4>}},
    ControlDesc{.name = "Label19", .in = "Picture5", .left = 720, .top = 3360, .width = 7575, .height = 975,
                .tabIndex = 36, .properties = bodyText(texts::kLabel19, 9.75)},
    ControlDesc{.name = "Label15", .in = "Picture5", .left = 720, .top = 840, .width = 7455, .height = 255,
                .tabIndex = 35,
                .properties = bodyText("This is one variation from the 2nd Pattern, so, play it as shown before.", 9.75)},
    ControlDesc{.name = "Image3", .in = "Picture5", .left = 1200, .top = 1200, .width = 6390, .height = 2025,
                .properties = Image{.picture = "Pattern3Notation"}},
    ControlDesc{.name = "Label9", .in = "Picture5", .left = 3120, .top = 120, .width = 2655, .height = 495,
                .tabIndex = 13, .properties = patternTitle("3rd Pattern")},

    // Page "4"; its title stands a little lower than the other three.
    ControlDesc{.name = "Picture6", .in = "SSTab2", .tab = 4, .left = 120, .top = 120, .width = 8895, .height = 4695,
                .tabIndex = 14, .properties = kPage},
    ControlDesc{.name = "Command9", .in = "Picture6", .left = 8400, .top = 4320, .width = 375, .height = 255,
                .tabIndex = 34, .properties = CommandButton{.caption = ">>", .click = showPage<5>}},
    ControlDesc{.name = "Command8", .in = "Picture6", .left = 120, .top = 4320, .width = 375, .height = 255,
                .tabIndex = 33, .properties = CommandButton{.caption = "<<", .click = showPage<3>}},
    ControlDesc{.name = "Label21", .in = "Picture6", .left = 720, .top = 3360, .width = 7455, .height = 735,
                .tabIndex = 38, .properties = bodyText(texts::kLabel21, 9.75)},
    ControlDesc{.name = "Label20", .in = "Picture6", .left = 720, .top = 960, .width = 7455, .height = 255,
                .tabIndex = 37,
                .properties = bodyText("This is a different-sounding and rather more complicated pattern.", 9.75)},
    ControlDesc{.name = "Label10", .in = "Picture6", .left = 3120, .top = 240, .width = 2655, .height = 495,
                .tabIndex = 15, .properties = patternTitle("4th Pattern")},
    ControlDesc{.name = "Image4", .in = "Picture6", .left = 960, .top = 1320, .width = 6915, .height = 1875,
                .properties = Image{.picture = "Pattern4Notation"}},

    // Page "End"
    ControlDesc{.name = "Picture7", .in = "SSTab2", .tab = 5, .left = 120, .top = 120, .width = 8895, .height = 4695,
                .tabIndex = 39, .properties = kPage},
    ControlDesc{.name = "Command10", .in = "Picture7", .left = 120, .top = 4320, .width = 375, .height = 255,
                .tabIndex = 40, .properties = CommandButton{.caption = "<<", .click = showPage<4>}},
    ControlDesc{.name = "Label24", .in = "Picture7", .left = 960, .top = 3600, .width = 6855, .height = 615,
                .tabIndex = 45, .properties = bodyText(texts::kLabel24, 12)},
    ControlDesc{.name = "Label26", .in = "Picture7", .left = 2280, .top = 1200, .width = 4095, .height = 615,
                .tabIndex = 44, .properties = subtitleBox("\u00BBSpeed\u00BB Picking")},
    ControlDesc{.name = "Label25", .in = "Picture7", .left = 960, .top = 2400, .width = 6855, .height = 1095,
                .tabIndex = 43, .properties = bodyText(texts::kLabel25, 12)},
    ControlDesc{.name = "Label23", .in = "Picture7", .left = 960, .top = 2040, .width = 6255, .height = 255,
                .tabIndex = 42, .properties = bodyText("Well, that was it!...", 12)},
    ControlDesc{.name = "Label22", .in = "Picture7", .left = 360, .top = 360, .width = 2655, .height = 615,
                .tabIndex = 41, .properties = titleBox("The End")},

    // --- The locked lessons -------------------------------------------------
    ControlDesc{.name = "Label14", .in = "SSTab1", .tab = 4, .left = 2040, .top = 2640, .width = 5295, .height = 375,
                .tabIndex = 19, .properties = kLockedNotice},
    ControlDesc{.name = "Label13", .in = "SSTab1", .tab = 3, .left = 2040, .top = 2640, .width = 5295, .height = 375,
                .tabIndex = 18, .properties = kLockedNotice},
    ControlDesc{.name = "Label12", .in = "SSTab1", .tab = 2, .left = 2040, .top = 2640, .width = 5295, .height = 375,
                .tabIndex = 17, .properties = kLockedNotice},
    ControlDesc{.name = "Label11", .in = "SSTab1", .tab = 1, .left = 2040, .top = 2640, .width = 5295, .height = 375,
                .tabIndex = 16, .properties = kLockedNotice},

    // --- The status bar -----------------------------------------------------
    ControlDesc{.name = "StatusBar1", .in = "Form1", .left = 0, .top = 6000, .width = 9495, .height = 405,
                .tabIndex = 1,
                .properties = StatusBar{.font = {"MS Sans Serif", 8.25}, .panels = kPanels}},
};

} // namespace

// The declaration in forms/Forms.h gives this constant external linkage; without that include it
// would be private to this source file and kProject could not take its address. The controls have
// fixed positions, which suits a border the user cannot drag. The order of kControls matters where
// they overlap: Picture4 starts at 5280 while SSTab1 ends at 5295, and it ends at 6015 while
// StatusBar1 starts at 6000. Being listed first, it covers both 15-twip strips.
constexpr FormDesc Form1{
    .name = "Form1",
    .caption = "Korvello DEMO",
    .clientLeft = 1560,
    .clientTop = 1635,
    .clientWidth = 9495,
    .clientHeight = 6405,
    .borderStyle = BorderStyle::FixedSingle,
    .maxButton = false,
    .icon = "MainWindowIcon",
    .load = form1Load,
    .controls = kControls,
};

// Windows are looked up by name at run time, so a form renamed on one side only would not be
// found. This turns such a mismatch into a compile error.
static_assert(Form1.name == flow::kMainWindow.name);

// --- Handlers ---------------------------------------------------------------

namespace {

// The same call as in the load handlers of Form2 and Form3, each passing a reference made from its
// own description.
void form1Load(Runtime& r) { flow::centreOnScreen(r, form(Form1)); }
// The counterpart is flow::closeSponsorshipPage, which Form3 calls both from its "OK" and when the
// desktop closes it.
void picture9Click(Runtime& r) { flow::openSponsorshipPage(r); }
// Picture8 spans all of SSTab1, lesson tabs included, so until it is hidden neither the other
// lessons nor the pager can be clicked. No handler of this form shows it again. Command11 goes out
// of sight with it, being its child.
void command11Click(Runtime& r) { r.setControlVisible(control(Form1, "Picture8"), false); }
// Each "<<" and ">>" names its target page as a constant. The reference is
// held in a constant first: clang 14 (emscripten's) fails in code generation
// when a consteval result of a derived type goes straight into a call.
template <int Page> void showPage(Runtime& r)
{
    // The pager inside "Lesson 1", not the lesson book SSTab1 around it: the buttons never change
    // the lesson.
    constexpr TabsRef pager = tabs(Form1, "SSTab2");
    // Page counts from 0 and must stay below SSTab2's 6 tabs; the template itself accepts any int.
    // On page n, "<<" asks for n - 1 and ">>" for n + 1: Command6 stands on page 3 and is bound to
    // showPage<4>, which brings up the tab captioned "4". The first page has no "<<" and the last
    // no ">>", so no target falls outside 0 to 5.
    r.setCurrentTab(pager, Page);
}

} // namespace

} // namespace korvello::forms
