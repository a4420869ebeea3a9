#pragma once
// A window as an element of the page: its client area a canvas that the
// core's paint list is run on, a frame the binding draws round it where the
// description gives it one, and a mirror of its accessible tree. The page's
// pointer and keys come in raw and go through the core's rules for raw
// input (flow/WindowInput.h); the title bar's boxes and dragging are the
// frame's own.
//
// The core's pixels are the viewport's device pixels: a window stands on
// whole device pixels, and it is drawn at the largest scale at which it fits
// the viewport (model/WindowScale.h), below the layout's where a phone or a
// zoomed page needs it. frame() tells the core the window's outer size at
// that scale: the right and bottom margins take what the scaled client area
// adds to the layout's.

#include "flow/Binding.h"
#include "flow/WindowInput.h"
#include "model/AccessibleTree.h"
#include "model/Paint.h"
#include "model/Rules.h"
#include "model/StatusPanels.h"
#include "model/WindowScale.h"
#include "model/TitleBar.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvello::web {

class WebWindowSystem;

class WebWindow final : public NativeWindow, public ControlStates {
public:
    WebWindow(WebWindowSystem& system, int id, const FormDesc& form, WindowEvents& events);
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    void show() override;
    void hide() override;
    Margins frame() override;
    Point clientOrigin() override { return clientOrigin_; }
    void setOuterLeft(double twips) override;
    void setOuterTop(double twips) override;
    void moveOuter(Point topLeft) override;
    void setControlShown(const ControlDesc& control, bool shown) override;
    void setCurrentTab(const ControlDesc& control, int tab) override;
    void setTimerInterval(const ControlDesc& control, int milliseconds) override;
    void focus(const ControlDesc& control) override { input_.focus(control); }

    bool visible(std::string_view control) const override;
    int currentTab(std::string_view control) const override;

    int id() const { return id_; }
    bool shown() const { return shown_; }
    bool minimized() const { return minimized_; }
    // The control with the keyboard; null for none.
    const ControlDesc* focused() const { return input_.focused(); }
    bool timerRunning(std::string_view control) const { return timers_.contains(control); }

    // The scale the window is drawn at, for the viewport as it is now; true
    // when it changed, and then every canvas is painted whole.
    bool refit();
    // Puts the element where the window stands, at the page's device pixel
    // ratio; a hidden window's element is put there once it is shown.
    void place();
    // Paints both canvases when shown, each where it changed since the last
    // paint; true when every picture the window shows has arrived.
    bool paint();
    // Brings the mirror of the window's accessible tree in step with it, when
    // shown.
    void mirrorTree();
    // A web font arrived: the status bar's panels are measured again, and
    // both canvases painted whole.
    void fontArrived();

    // The page's raw input, in device pixels: client points in the client
    // area, page points in the viewport. `secondOfDouble`: the press is a
    // double-click's second (WebWindowSystem counts them).
    void pointerDown(Point client, bool secondOfDouble);
    void pointerUp(Point client);
    // The browser took the pointer away (a touch turned into a scroll).
    void pointerCancelled() { input_.cancelPress(); }
    bool key(Key key, bool shift, bool autoRepeat);
    void framePointerDown(Point page);
    void framePointerMove(Point page);
    void framePointerUp(Point page);
    // The button the minimized window folded to was pressed.
    void restore();
    // A screen reader pressed the mirrored node with this key.
    void pressMirrored(std::string_view key);
    // The tasks of a timer and of the status bar's clock.
    void ticked(const ControlDesc& timer);
    void clockDue();

private:
    struct Timer;

    bool framed() const { return form_.borderStyle != BorderStyle::None; }
    Margins layoutFrame() const { return framed() ? kFrameMargins : Margins{}; }
    // Pixels at 96 dpi: the outer size as the layout draws it.
    int outerWidth() const;
    int outerHeight() const;
    // Device pixels: the outer frame's top-left in the viewport, and its
    // size at `dpi`.
    Point outerOrigin();
    Rect outerDevice(int dpi) const;
    // A device point of the frame, in its layout's pixels.
    Point frameLogical(Point page);
    std::string panelText(const ControlDesc& bar, int panel) const;
    void repaintFrame(int dpi);
    void repaintClient(std::vector<PaintOp> ops, int dpi);
    void forgetPainted();
    void armClock();

    WebWindowSystem& system_;
    const int id_;
    const FormDesc& form_;
    WindowEvents& events_;
    bool shown_ = false;
    bool minimized_ = false;
    int dpi_ = kLayoutDpi; // the scale the window is drawn at
    Point clientOrigin_;   // device pixels, in the viewport
    std::map<std::string_view, bool> controlShown_;
    std::map<std::string_view, int> currentTabs_;
    std::map<std::string_view, std::unique_ptr<Timer>> timers_;
    WindowInput input_;
    // What each canvas shows and what the mirror says, as last painted. A
    // canvas is painted whole when the last paint lacked a picture or an
    // icon, or the device pixel ratio changed since.
    std::vector<PaintOp> clientPainted_;
    std::vector<PaintOp> framePainted_;
    bool clientWhole_ = false;
    bool frameWhole_ = false;
    int paintedDpi_ = 0;
    AccessibleNode mirrored_;
    bool mirroredOnce_ = false;
    LivePanelNeeds panelNeeds_;
    long clock_ = 0; // the status bar's next minute, a browser timeout
    // The time panel's text and its minute of the day, the date panel's and
    // its day (yyyymmdd): formatting took tenths of a millisecond, and every
    // paint asks for both twice.
    mutable std::pair<int, std::string> timeShown_{-1, {}};
    mutable std::pair<int, std::string> dateShown_{-1, {}};
    // The frame's box held down, or the title bar being dragged from this
    // device point of the frame.
    FramePart framePressed_ = FramePart::Edge;
    std::optional<Point> dragFrom_;
};

} // namespace korvello::web
