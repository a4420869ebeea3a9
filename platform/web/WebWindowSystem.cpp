#include "platform/web/WebWindowSystem.h"

#include "model/WindowScale.h"
#include "platform/web/Page.h"
#include "platform/web/WebWindow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace korvello::web {

LocalTime PageClock::now()
{
    std::array<int, 7> fields{};
    page_now(fields.data());
    return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

std::string PageClock::shortTime(int hour, int minute)
{
    std::array<char, 64> text{};
    page_formatTime(hour, minute, text.data(), int(text.size()));
    return text.data();
}

std::string PageClock::shortDate(int year, int month, int day)
{
    std::array<char, 64> text{};
    page_formatDate(year, month, day, text.data(), int(text.size()));
    return text.data();
}

std::unique_ptr<NativeWindow> WebWindowSystem::create(const FormDesc& form, bool, WindowEvents& events)
{
    // The page's resizes and keys reach the windows from the first one on;
    // before, there was nothing for them to act on.
    if (!std::exchange(listening_, true))
        page_listen();
    // A page has no taskbar: every window is reached on the page itself.
    return std::make_unique<WebWindow>(*this, nextId_++, form, events);
}

std::vector<Monitor> WebWindowSystem::monitors() const { return {{viewport(), viewport(), true}}; }

Rect WebWindowSystem::viewport() const
{
    double fields[3] = {};
    page_viewport(fields);
    // The layout viewport's CSS size is a fraction of a device pixel off
    // whole device pixels at a fractional ratio (533.33 CSS pixels are 800).
    return {0, 0, int(std::lround(fields[0] * fields[2])), int(std::lround(fields[1] * fields[2]))};
}

int WebWindowSystem::monitorDpi() const
{
    return static_cast<int>(std::lround(kLayoutDpi * page_devicePixelRatio()));
}

TextMeasure& WebWindowSystem::measureAt(int dpi)
{
    return measuresAt_.try_emplace(dpi, dpi, measures_).first->second;
}

void WebWindowSystem::dispatch(const std::function<void()>& event)
{
    event();
    while (!tasks_.empty()) {
        // The task leaves the queue before it runs, since it may queue another; that one still
        // runs before the painting.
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
            if (window->refit())
                window->events().lookChanged();
        if (desktop_)
            desktop_->viewportChanged();
        for (WebWindow* window : windows_)
            window->place();
    });
}

void WebWindowSystem::arrived()
{
    dispatch([this] {
        for (WebWindow* window : windows_)
            window->arrived();
    });
}

void WebWindowSystem::fontArrived()
{
    dispatch([this] {
        measures_.forget();
        for (WebWindow* window : windows_)
            window->events().lookChanged();
    });
}

void WebWindowSystem::timerDue(int id, int timer)
{
    dispatch([&] {
        if (WebWindow* w = window(id))
            w->events().timerDue(timer);
    });
}

void WebWindowSystem::keyboardLeft()
{
    dispatch([this] {
        if (WebWindow* w = window(keyboardAt_))
            w->events().keyboardLeft();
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
    dispatch([] {});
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

void WebWindowSystem::closed(WebWindow& window)
{
    std::erase(windows_, &window);
    if (keyboardAt_ == window.id()) {
        keyboardAt_ = 0;
        keyboardMayHaveMoved();
    }
}

void WebWindowSystem::raised(WebWindow& window)
{
    std::erase(windows_, &window);
    windows_.insert(windows_.begin(), &window);
    page_raiseWindow(window.id());
    keyboardMayHaveMoved();
}

// A key held down in the window the keyboard leaves goes up unheard there;
// the window it comes to takes the page's focus.
void WebWindowSystem::keyboardMayHaveMoved()
{
    WebWindow* now = active();
    const int id = now ? now->id() : 0;
    const int was = std::exchange(keyboardAt_, id);
    if (was == id)
        return;
    if (WebWindow* left = window(was))
        left->events().keyboardLeft();
    if (now)
        now->keyboardCame();
}

} // namespace korvello::web
