// Form3, the sponsorship page: the sponsor's picture and an "OK" that brings
// the main window back.

#include "flow/WindowFlow.h"
#include "forms/Forms.h"
#include "model/Names.h"

#include <array>

namespace korvello::forms {

namespace {

void form3Load(Runtime& r);
void command1Click(Runtime& r);

// "OK" lies over the picture's white box, pixels 331-349 by 222-274, with room
// to spare on every side.
constexpr std::array kControls{
    ControlDesc{.name = "Command1", .in = "Form3", .left = 4920, .top = 3240, .width = 495, .height = 975,
                .tabIndex = 0, .properties = CommandButton{.caption = "OK", .click = command1Click}},
    ControlDesc{.name = "Image1", .in = "Form3", .left = 0, .top = 0, .width = 6000, .height = 4500,
                .properties = Image{.picture = "SponsorPagePicture"}},
};

} // namespace

constexpr FormDesc Form3{
    .name = "Form3",
    .caption = "Sponsorship page - Korvello DEMO",
    .clientLeft = 2925,
    .clientTop = 2265,
    .clientWidth = 5895,
    .clientHeight = 4410,
    .borderStyle = BorderStyle::None,
    .showInTaskbar = false,
    .load = form3Load,
    // Closed by the desktop (Alt+F4), the page acts as its "OK": otherwise the
    // hidden main window could never be reached again.
    .close = command1Click,
    .controls = kControls,
};

static_assert(Form3.name == flow::kSponsorshipPage.name);

namespace {

void form3Load(Runtime& r) { flow::centreOnScreen(r, form(Form3)); }
void command1Click(Runtime& r) { flow::closeSponsorshipPage(r); }

} // namespace

} // namespace korvello::forms
