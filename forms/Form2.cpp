// Form2, the splash window: the title card for five seconds, then the main
// window.

#include "flow/WindowFlow.h"
#include "forms/Forms.h"
#include "model/Names.h"

#include <array>

namespace korvello::forms {

namespace {

constexpr int kSplashMilliseconds = 5000;

void form2Load(Runtime& r);
void timer1Timer(Runtime& r);

// Image1 is a pixel wider and higher than the window, so the picture's last
// column and row are never seen.
constexpr std::array kControls{
    ControlDesc{.name = "Timer1", .in = "Form2", .left = 240, .top = 3840,
                .properties = Timer{.interval = 0, .timer = timer1Timer}},
    ControlDesc{.name = "Image1", .in = "Form2", .left = 0, .top = 0, .width = 5925, .height = 4425,
                .properties = Image{.picture = "SplashPicture"}},
};

} // namespace

constexpr FormDesc Form2{
    .name = "Form2",
    .caption = "Form2",
    .clientLeft = 2760,
    .clientTop = 1920,
    .clientWidth = 5910,
    .clientHeight = 4410,
    .borderStyle = BorderStyle::None,
    .showInTaskbar = false,
    .load = form2Load,
    .controls = kControls,
};

static_assert(Form2.name == flow::kSplashWindow.name);

namespace {

// The five seconds count from here, not from the first paint.
void form2Load(Runtime& r)
{
    flow::centreOnScreen(r, form(Form2));
    // Held in a constant first, as clang 14 needs (forms/Form1.cpp, showPage).
    constexpr TimerRef splashTimer = timer(Form2, "Timer1");
    r.setTimerInterval(splashTimer, kSplashMilliseconds);
}

void timer1Timer(Runtime& r) { flow::splashHandOver(r); }

} // namespace

} // namespace korvello::forms
