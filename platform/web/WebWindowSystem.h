#pragma once
// The page as a desktop: the viewport its one monitor, each window an element
// of the page. Every event from the page is handled through dispatch(): the
// event itself, then the tasks queued between events, then the windows
// painted and mirrored where they changed.

#include "flow/Binding.h"
#include "model/DoubleClick.h"
#include "model/LineCache.h"
#include "platform/web/CanvasSurface.h"
#include "platform/web/Pictures.h"

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace korvello::web {

class WebWindow;

class WebWindowSystem final : public WindowSystem {
public:
    explicit WebWindowSystem(const Pictures& pictures) : images_(pictures) {}

    std::unique_ptr<NativeWindow> create(const FormDesc& form, bool taskbarEntry, WindowEvents& events) override;
    // The viewport, in its device pixels.
    std::vector<Monitor> monitors() const override;
    void betweenEvents(std::function<void()> task) override { tasks_.push_back(std::move(task)); }
    void reportDesktopTo(DesktopEvents* events) override { desktop_ = events; }

    void dispatch(const std::function<void()>& event);
    // The viewport was resized, turned or zoomed, or its device pixel ratio
    // changed: every window is fitted to it and centred on it again.
    void viewportChanged();
    // A picture or an icon arrived: every window shows it.
    void repaint();
    // A web font arrived: every text is measured, broken into lines and
    // drawn again.
    void fontArrived();
    // A run starts: the page hears once its start-up window is painted,
    // and `started` is called once the browser has shown it
    // (startUpShown), so nothing started then delays that frame; the
    // window's mirror is made then too.
    void awaitStartUp(std::function<void()> started)
    {
        started_ = false;
        whenStarted_ = std::move(started);
    }
    void startUpShown();

    // Null for a window the page no longer has.
    WebWindow* window(int id) const;
    // The window the keyboard reaches: the one raised last that is shown and
    // not minimized; null for none.
    WebWindow* active() const;
    PictureImages& pictures() { return images_; }
    TextMeasures& measures() { return measures_; }
    // The labels' lines as broken by measures().
    LineCache& lines() { return lines_; }
    // Device pixels: the viewport, from 0,0.
    Rect viewport() const;
    // Device pixels to a CSS pixel.
    double ratio() const;
    // Dots per inch of the device pixels: 96 times the device pixel ratio,
    // the scale a window is drawn at where it fits.
    int monitorDpi() const;
    // Whether a press of the window at `at` (device pixels of the viewport)
    // at `time` (the page's milliseconds) is a double-click's second; a
    // finger's taps may lie further apart than a mouse's clicks.
    bool secondOfDouble(int window, Point at, double time, bool touch);

    // A window's own report of its life and its raising.
    void opened(WebWindow& window);
    void closed(WebWindow& window);
    void raised(WebWindow& window);

private:
    void paintAll();

    PictureImages images_;
    TextMeasures measures_;
    LineCache lines_;
    std::function<void()> whenStarted_;
    DesktopEvents* desktop_ = nullptr;
    std::deque<std::function<void()>> tasks_;
    DoubleClicks clicks_;
    int lastPressed_ = 0; // the window of the last press
    // Every window, the one raised last first.
    std::vector<WebWindow*> windows_;
    int nextId_ = 1;
    bool started_ = false;
    bool listening_ = false;
};

// The page's one window system, which the page's events reach (Main.cpp).
WebWindowSystem& pageWindowSystem();

} // namespace korvello::web
