// The core placing a window again, through a binding that does what it is
// told and nothing more: when the desktop tells its frame only once it
// manages the window (kwin, fluxbox), and when a browser's viewport is
// resized, turned or zoomed. The window was centred at its Load as if it had
// no frame; once the frame comes it stands centred by its new outer size, and
// one with a title bar keeps its top-left corner on its monitor. A new
// viewport centres every window on it again, one the user dragged too. Plain C++:
// no toolkit, no display. Each table row prints one line when it fails; the
// exit status counts the failures.

#include "flow/WindowFlow.h"
#include "flow/Windows.h"
#include "model/Units.h"
#include "tests/core/Expect.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace korvello;

namespace {

using namespace korvello::tests;

// A window that stands where it is put: client = outer top-left + frame.
class PlacedWindow final : public NativeWindow {
public:
    void show() override {}
    void hide() override {}
    Margins frame() override { return frame_; }
    Point clientOrigin() override { return client_; }
    void setOuterLeft(double twips) override { client_.x = nearestPixel(twips) + frame_.left; }
    void setOuterTop(double twips) override { client_.y = nearestPixel(twips) + frame_.top; }
    void moveOuter(Point topLeft) override
    {
        moved = topLeft;
        client_ = {topLeft.x + frame_.left, topLeft.y + frame_.top};
    }
    int dpi() override { return 96; }
    TextMeasure& measure(int) override { return measure_; }
    void invalidate(const Rect&) override {}
    void setCursor(Cursor) override {}
    void setTimer(int, int) override {}
    void accessibleChanged(const std::vector<AccessibleChange>&) override {}

    // The manager put its frame round the window, the client where it was.
    void frameArrives(Margins frame) { frame_ = frame; }

    std::optional<Point> moved;

private:
    // Text is never drawn here: every run takes no room.
    class NoMeasure final : public TextMeasure {
    public:
        double advance(const Font&, std::string_view, bool) override { return 0; }
        double lineHeight(const Font&) override { return 1; }
    };

    Margins frame_;
    Point client_;
    NoMeasure measure_;
};

class OneMonitor final : public WindowSystem, private Clock {
public:
    explicit OneMonitor(Rect monitor) : area(monitor) {}

    std::unique_ptr<NativeWindow> create(const FormDesc&, bool, WindowEvents& events) override
    {
        auto window = std::make_unique<PlacedWindow>();
        window_ = window.get();
        events_ = &events;
        return window;
    }
    std::vector<Monitor> monitors() const override { return {{area, area, true}}; }
    void betweenEvents(std::function<void()> task) override { task(); }
    void reportDesktopTo(DesktopEvents* events) override { desktop = events; }
    Clock& clock() override { return *this; }
    DesktopColours colours() const override { return {}; }
    DoubleClickLimits doubleClickLimits(PointerKind) const override { return {}; }
    LocalTime now() override { return {2026, 12, 14, 22, 48, 0, 0}; }
    std::string shortTime(int, int) override { return "22:48"; }
    std::string shortDate(int, int, int) override { return "14 Dec 2026"; }

    Rect area;
    PlacedWindow* window_ = nullptr;
    WindowEvents* events_ = nullptr;
    DesktopEvents* desktop = nullptr;
};

void centre(Runtime& runtime) { flow::centreOnScreen(runtime, {"Form"}); }

struct Row {
    std::string_view name;
    Rect monitor;
    int clientWidth; // pixels
    int clientHeight;
    BorderStyle border;
    Point outerTopLeft; // where the outer frame stands once the frame came
};

struct ViewportRow {
    std::string_view name;
    BorderStyle border;
    std::optional<Point> dragged; // where the user moved the window first
    Rect viewport;                // the new one, device pixels
    Margins frame;                // the frame at the window's new scale
    Point outerTopLeft;
};

void lateFrame(const Row& row)
{
    const FormDesc form{.name = "Form",
                        .clientWidth = row.clientWidth * kTwipsPerPixel,
                        .clientHeight = row.clientHeight * kTwipsPerPixel,
                        .borderStyle = row.border,
                        .load = centre};
    const std::array<const FormDesc*, 1> forms{&form};
    const Project project{forms, "Form"};
    OneMonitor system(row.monitor);
    WindowSet windows(project, system, [] {});
    windows.start();
    const Margins frame{4, 30, 4, 4};
    system.window_->frameArrives(frame);
    system.events_->frameChanged(frame);
    expect(row.name, system.window_->moved, std::optional<Point>(row.outerTopLeft));
}

// A 633x427 window on an 800x600 viewport, then the viewport changes and
// the binding refits the window (its frame answers the new outer size).
void viewportChange(const ViewportRow& row)
{
    const FormDesc form{.name = "Form",
                        .clientWidth = 633 * kTwipsPerPixel,
                        .clientHeight = 427 * kTwipsPerPixel,
                        .borderStyle = row.border,
                        .load = centre};
    const std::array<const FormDesc*, 1> forms{&form};
    const Project project{forms, "Form"};
    OneMonitor system({0, 0, 800, 600});
    WindowSet windows(project, system, [] {});
    windows.start();
    if (row.dragged)
        system.window_->moveOuter(*row.dragged);
    system.area = row.viewport;
    system.window_->frameArrives(row.frame);
    system.desktop->viewportChanged();
    expect(row.name, system.window_->moved, std::optional<Point>(row.outerTopLeft));
}

} // namespace

int main()
{
    // The frame adds 8 pixels across and 34 down.
    const std::array rows{
        // (1920 - 641) / 2 = 639.5 goes to 640; (1080 - 461) / 2 = 309.5 to 310.
        Row{"fits: centred by the outer size with the frame", {0, 0, 1920, 1080}, 633, 427, BorderStyle::FixedSingle,
            {640, 310}},
        Row{"larger than the screen: the title bar at its top", {0, 0, 800, 600}, 950, 640, BorderStyle::FixedSingle,
            {0, 0}},
        Row{"larger than a monitor right of another: at its corner", {1920, -200, 800, 600}, 950, 640,
            BorderStyle::FixedSingle, {1920, -200}},
        Row{"larger only with the frame: the title bar at the top", {0, 0, 800, 600}, 792, 590,
            BorderStyle::FixedSingle, {0, 0}},
    };
    for (const Row& row : rows)
        lateFrame(row);

    // A phone turned from 1170x2532 to 2532x1170 device pixels, the window
    // drawn larger there: (2532 - 1108) / 2 = 712 and (1170 - 747) / 2 =
    // 211.5, which goes to 212; framed, 1118 by 823.
    const std::array viewports{
        ViewportRow{"turned: a borderless window centred on the new viewport", BorderStyle::None, std::nullopt,
                    {0, 0, 2532, 1170}, {0, 0, 475, 320}, {712, 212}},
        ViewportRow{"turned: a framed window the user dragged, centred too", BorderStyle::FixedSingle, Point{5, 900},
                    {0, 0, 2532, 1170}, {5, 38, 480, 358}, {707, 174}},
    };
    for (const ViewportRow& row : viewports)
        viewportChange(row);
    return status();
}
