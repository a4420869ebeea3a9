#pragma once
// A window as an element of the page: its client area a canvas the core's
// paint list is run on where the core says it changed, a frame the binding
// draws round it where the description gives it one (a desktop's title bar,
// close and minimize boxes, dragging), and a mirror of its accessible tree.
// The page's pointer and keys go to the core raw (flow/WindowModel.h).
//
// The core's pixels are the viewport's device pixels: a window stands on
// whole device pixels, and it is drawn at the largest scale at which it fits
// the viewport (model/WindowScale.h), below the layout's where a phone or a
// zoomed page needs it. frame() tells the core the window's outer size at
// that scale: the right and bottom margins take what the scaled client area
// adds to the layout's.

#include "flow/Binding.h"
#include "model/AccessibleTree.h"
#include "model/Paint.h"
#include "model/TitleBar.h"
#include "model/WindowScale.h"

#include <map>
#include <optional>
#include <vector>

namespace korvello::web {

class WebWindowSystem;

class WebWindow final : public NativeWindow {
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
    int dpi() override { return dpi_; }
    TextMeasure& measure(int dpi) override;
    void invalidate(const Rect& area) override { damage_.push_back(area); }
    void setCursor(Cursor cursor) override;
    void setTimer(int timer, int milliseconds) override;
    void accessibleChanged(const std::vector<AccessibleChange>& changes) override;

    int id() const { return id_; }
    const FormDesc& form() const { return form_; }
    WindowEvents& events() { return events_; }
    bool shown() const { return shown_; }
    bool minimized() const { return minimized_; }
    // Milliseconds of a running timer; 0 for a stopped one.
    int timer(int timer) const;

    // The scale the window is drawn at, for the viewport as it is now; true
    // when it changed.
    bool refit();
    // Puts the element where the window stands, at the page's device pixel
    // ratio; a hidden window's element is put there once it is shown.
    void place();
    // Paints the frame where it changed and the client area where the core
    // invalidated it, when shown; true once every picture the window shows
    // has arrived and been painted.
    bool paint();
    // A picture or the icon arrived: a canvas that lacked one is painted
    // whole.
    void arrived();
    // Makes the mirror of the window's accessible tree once it is shown, and
    // gives it the page's focus when the keyboard came to it.
    void mirrorTree();
    // The keyboard came to the window: its mirror takes the page's focus.
    void keyboardCame() { focusStale_ = true; }

    // Device pixels of the viewport: the pointer on the frame.
    void framePointerDown(Point page);
    void framePointerMove(Point page);
    void framePointerUp(Point page);
    // The button the minimized window folded to was pressed.
    void restore();

private:
    bool framed() const { return form_.borderStyle != BorderStyle::None; }
    Margins layoutFrame() const { return framed() ? kFrameMargins : Margins{}; }
    // Pixels at 96 dpi: the outer size as the layout draws it.
    int outerWidth() const;
    int outerHeight() const;
    // Device pixels: the outer frame's top-left in the viewport, its size at
    // `dpi`, and the client area from 0,0.
    Point outerOrigin();
    Rect outerDevice(int dpi) const;
    Rect clientDevice() const;
    // A device point of the frame, in its layout's pixels.
    Point frameLogical(Point page);
    void repaintFrame();
    void repaintClient();

    WebWindowSystem& system_;
    const int id_;
    const FormDesc& form_;
    WindowEvents& events_;
    bool shown_ = false;
    bool minimized_ = false;
    int dpi_ = kLayoutDpi; // the scale the window is drawn at
    Point clientOrigin_;   // device pixels, in the viewport
    std::map<int, long> timers_; // browser intervals by the core's numbers
    std::map<int, int> intervals_; // their milliseconds
    // Device pixels of the client area to paint again; whether a canvas
    // drew without a picture or the icon that had not arrived yet, and the
    // frame's list as last painted.
    std::vector<Rect> damage_;
    bool clientPainted_ = false;
    bool clientLacking_ = false;
    std::vector<PaintOp> framePainted_;
    bool frameLacking_ = true;
    int frameDpi_ = 0;
    // Whether the mirror was made, after which it follows the core's changes
    // as they come; whether the focus is still to be given to it.
    bool mirroredOnce_ = false;
    bool focusStale_ = true;
    // The frame's box held down, or the title bar being dragged from this
    // device point of the frame.
    FramePart framePressed_ = FramePart::Edge;
    std::optional<Point> dragFrom_;
};

} // namespace korvello::web
