#include "platform/web/WebWindowSystem.h"

#include "model/WindowScale.h"
#include "platform/web/Page.h"
#include "platform/web/WebWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvello::web {

std::unique_ptr<NativeWindow> WebWindowSystem::create(const FormDesc& form, bool, WindowEvents& events)
{
    // The page's resizes and keys reach the windows from the first one on;
    // before, there was nothing for them to act on.
    if (!std::exchange(listening_, true))
        page_listen();
    // A page has no taskbar: every window is reached on the page itself.
    return std::make_unique<WebWindow>(*this, nextId_++, form, events);
}

std::vector<Monitor> WebWindowSystem::monitors() const { return {{viewport(), true}}; }

Rect WebWindowSystem::viewport() const
{
    double fields[3] = {};
    page_viewport(fields);
    // The layout viewport's CSS size is a fraction of a device pixel off
    // whole device pixels at a fractional ratio (533.33 CSS pixels are 800).
    return {0, 0, int(std::lround(fields[0] * fields[2])), int(std::lround(fields[1] * fields[2]))};
}

double WebWindowSystem::ratio() const { return page_devicePixelRatio(); }

int WebWindowSystem::monitorDpi() const { return static_cast<int>(std::lround(kLayoutDpi * ratio())); }

bool WebWindowSystem::secondOfDouble(int window, Point at, double time, bool touch)
{
    if (std::exchange(lastPressed_, window) != window)
        clicks_.forget();
    // CSS pixels the second press may lie from the first, each way: a
    // mouse's as a desktop's (4 pixels across), a finger's wider.
    const double slop = touch ? 12 : 2;
    return clicks_.press(at, time, {500, int(std::lround(slop * ratio()))});
}

void WebWindowSystem::dispatch(const std::function<void()>& event)
{
    event();
    while (!tasks_.empty()) {
        const std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        task();
    }
    paintAll();
}

void WebWindowSystem::viewportChanged()
{
    dispatch([this] {
        for (WebWindow* window : windows_)
            window->refit();
        if (desktop_)
            desktop_->viewportChanged();
        for (WebWindow* window : windows_)
            window->place();
    });
}

void WebWindowSystem::repaint()
{
    dispatch([] {});
}

void WebWindowSystem::fontArrived()
{
    dispatch([this] {
        measures_.forget();
        lines_.clear();
        for (WebWindow* window : windows_)
            window->fontArrived();
    });
}

// The start-up window is on the screen once it has been painted whole, its
// picture included. Its mirror waits until the browser has shown that frame
// (startUpShown): making it took a tenth of the time to the first paint.
void WebWindowSystem::paintAll()
{
    for (WebWindow* window : windows_) {
        if (window->paint() && !started_) {
            started_ = true;
            page_started();
        } else {
            window->mirrorTree();
        }
    }
}

void WebWindowSystem::startUpShown()
{
    if (whenStarted_)
        std::exchange(whenStarted_, nullptr)();
    repaint();
}

WebWindow* WebWindowSystem::window(int id) const
{
    const auto at = std::find_if(windows_.begin(), windows_.end(), [id](const WebWindow* w) { return w->id() == id; });
    return at == windows_.end() ? nullptr : *at;
}

WebWindow* WebWindowSystem::active() const
{
    const auto at = std::find_if(windows_.begin(), windows_.end(), [](const WebWindow* window) {
        return window->shown() && !window->minimized();
    });
    return at == windows_.end() ? nullptr : *at;
}

// A window that opens before the start-up window was ever painted whole
// (its picture stalled past its five seconds) ends the start-up all the
// same: the page hears the program has the screen, and the rest is read.
void WebWindowSystem::opened(WebWindow& window)
{
    if (!windows_.empty() && !started_) {
        started_ = true;
        page_started();
    }
    windows_.push_back(&window);
}

void WebWindowSystem::closed(WebWindow& window) { std::erase(windows_, &window); }

void WebWindowSystem::raised(WebWindow& window)
{
    closed(window);
    windows_.insert(windows_.begin(), &window);
    page_raiseWindow(window.id());
}

} // namespace korvello::web
