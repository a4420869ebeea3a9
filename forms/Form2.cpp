// Form2, the splash window: the title card for five seconds, then the main
// window.

#include "flow/WindowFlow.h"
#include "forms/Forms.h"

#include <array>

namespace korvello::forms {

namespace {

constexpr int kSplashMilliseconds = 5000;

// The five seconds count from here, not from the first paint.
void form2Load(Runtime& r)
{
    flow::centreOnScreen(r, "Form2");
    r.setTimerInterval("Form2", "Timer1", kSplashMilliseconds);
}

void timer1Timer(Runtime& r) { flow::splashHandOver(r); }

// Image1 is a pixel wider and higher than the window, so the picture's last
// column and row are never seen.
constexpr std::array kControls{
    ControlDesc{.name = "Timer1", .in = "Form2", .left = 240, .top = 3840,
                .properties = Timer{.interval = 0, .timer = timer1Timer}},
    ControlDesc{.name = "Image1", .in = "Form2", .left = 0, .top = 0, .width = 5925, .height = 4425,
                .properties = Image{.picture = "SplashPicture"}},
};

} // namespace

const FormDesc Form2{
    .name = "Form2",
    .caption = "Form2",
    .clientLeft = 2760,
    .clientTop = 1920,
    .clientWidth = 5910,
    .clientHeight = 4410,
    .borderStyle = BorderStyle::None,
    .showInTaskbar = false,
    .scaleMode = ScaleMode::Twip,
    .load = form2Load,
    .controls = kControls,
};

} // namespace korvello::forms
