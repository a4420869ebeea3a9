#pragma once
// The page as a desktop: the viewport its one monitor, each window an element
// of the page, the browser's clock and formats. Every event from the page is
// handled through dispatch(): the event itself, then the tasks queued
// between events, then the windows painted and mirrored where they changed.

#include "flow/Binding.h"
#include "platform/web/CanvasSurface.h"
#include "platform/web/Pictures.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korvello::web {

class WebWindow;

// The browser's local time and the short time and date formats of the
// user's language.
class PageClock final : public Clock {
public:
    LocalTime now() override;
    std::string shortTime(int hour, int minute) override;
    std::string shortDate(int year, int month, int day) override;
};

class WebWindowSystem final : public WindowSystem {
public:
    explicit WebWindowSystem(const Pictures& pictures) : images_(pictures) {}

    std::unique_ptr<NativeWindow> create(const FormDesc& form, bool taskbarEntry, WindowEvents& events) override;
    // The viewport, in its device pixels.
    std::vector<Monitor> monitors() const override;
    void betweenEvents(std::function<void()> task) override { tasks_.push_back(std::move(task)); }
    void reportDesktopTo(DesktopEvents* events) override { desktop_ = events; }
    Clock& clock() override { return clock_; }
    // A page has the classic desktop's colours: no browser tells a page the
    // desktop's own.
    DesktopColours colours() const override { return {}; }
    // Milliseconds and the layout's pixels (a CSS pixel where a window is
    // drawn at the layout's scale): a mouse's as a desktop's (within 4
    // pixels across), a finger's wider.
    DoubleClickLimits doubleClickLimits(PointerKind kind) const override
    {
        return {500, kind == PointerKind::Touch ? 12 : 2};
    }

    void dispatch(const std::function<void()>& event);
    // The viewport was resized, turned or zoomed, or its device pixel ratio
    // changed: every window is fitted to it and centred on it again.
    void viewportChanged();
    // A picture or an icon arrived: every window shows it.
    void arrived();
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
    // A browser interval of a window ran.
    void timerDue(int window, int timer);
    // The page lost the keyboard (another tab, another program).
    void keyboardLeft();

    // Null for a window the page no longer has.
    WebWindow* window(int id) const;
    // The window the keyboard reaches: the one raised last that is shown and
    // not minimized; null for none.
    WebWindow* active() const;
    PictureImages& pictures() { return images_; }
    TextMeasures& measures() { return measures_; }
    TextMeasure& measureAt(int dpi);
    // Device pixels: the viewport, from 0,0.
    Rect viewport() const;
    // Dots per inch of the device pixels: 96 times the device pixel ratio,
    // the scale a window is drawn at where it fits.
    int monitorDpi() const;

    // A window's own report of its life, its raising, and of its hiding or
    // minimizing, which may leave the keyboard to another.
    void opened(WebWindow& window);
    void closed(WebWindow& window);
    void raised(WebWindow& window);
    void keyboardMayHaveMoved();

private:
    void paintAll();

    PictureImages images_;
    TextMeasures measures_;
    std::map<int, CanvasMeasure> measuresAt_; // by dpi
    PageClock clock_;
    std::function<void()> whenStarted_;
    DesktopEvents* desktop_ = nullptr;
    std::deque<std::function<void()>> tasks_;
    // Every window, the one raised last first.
    std::vector<WebWindow*> windows_;
    int keyboardAt_ = 0; // the window the keyboard was last in
    int nextId_ = 1;
    bool started_ = false;
    bool listening_ = false;
};

// The page's one window system, which the page's events reach (Main.cpp).
WebWindowSystem& pageWindowSystem();

} // namespace korvello::web
