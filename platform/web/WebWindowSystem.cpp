#include "platform/web/WebWindowSystem.h"

#include "platform/web/Page.h"
#include "platform/web/WebWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvello::web {

std::unique_ptr<NativeWindow> WebWindowSystem::create(const FormDesc& form, bool, WindowEvents& events)
{
    // A page has no taskbar: every window is reached on the page itself.
    return std::make_unique<WebWindow>(*this, nextId_++, form, events);
}

std::vector<Monitor> WebWindowSystem::monitors() const
{
    return {{{0, 0, page_viewportWidth(), page_viewportHeight()}, true}};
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
            window->place();
        if (desktop_)
            desktop_->screensChanged();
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

int WebWindowSystem::dpi() const { return static_cast<int>(std::lround(96 * page_devicePixelRatio())); }

void WebWindowSystem::opened(WebWindow& window) { windows_.push_back(&window); }

void WebWindowSystem::closed(WebWindow& window) { std::erase(windows_, &window); }

void WebWindowSystem::raised(WebWindow& window)
{
    closed(window);
    windows_.insert(windows_.begin(), &window);
    page_raiseWindow(window.id());
}

} // namespace korvello::web
