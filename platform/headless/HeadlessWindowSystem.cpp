/*
 * Creates windows that report back through opened(), raised() and closed(), which keep a list of
 * plain pointers this class does not own. active() reads that list from the front. Tasks wait in a
 * queue until runBetweenEvents() drains it.
 */
#include "platform/headless/HeadlessWindowSystem.h"

#include "platform/headless/HeadlessWindow.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace korvello::headless {

HeadlessWindowSystem::HeadlessWindowSystem(std::vector<Monitor> monitors) : monitors_(std::move(monitors)) {}

std::unique_ptr<NativeWindow> HeadlessWindowSystem::create(const FormDesc& form, bool taskbarEntry,
                                                           WindowEvents& events)
{
    return std::make_unique<HeadlessWindow>(*this, form, taskbarEntry, events);
}

std::string HeadlessWindowSystem::shortTime(int hour, int minute)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", hour % 24, minute % 60);
    return text;
}

std::string HeadlessWindowSystem::shortDate(int year, int month, int day)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Month 1 gives 12 % 12 = 0, Jan, and month 12 gives 23 % 12 = 11, Dec; adding 11 instead of
    // subtracting 1 keeps month 0 from a negative index.
    return std::to_string(day) + " " + kMonths[(month + 11) % 12] + " " + std::to_string(year);
}

void HeadlessWindowSystem::runBetweenEvents()
{
    while (!tasks_.empty()) {
        // Taken off the queue before it runs, so that a task may queue more or call this method
        // again without being run twice.
        const std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        task();
    }
}

HeadlessWindow* HeadlessWindowSystem::active() const
{
    const auto at = std::find_if(windows_.begin(), windows_.end(), [](const HeadlessWindow* window) {
        return window->shown();
    });
    return at == windows_.end() ? nullptr : *at;
}

void HeadlessWindowSystem::opened(HeadlessWindow& window) { windows_.push_back(&window); }

void HeadlessWindowSystem::closed(HeadlessWindow& window) { std::erase(windows_, &window); }

void HeadlessWindowSystem::raised(HeadlessWindow& window)
{
    // Removed first, so that a window shown again stands in the list once.
    closed(window);
    windows_.insert(windows_.begin(), &window);
}

} // namespace korvello::headless
