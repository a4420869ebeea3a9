// The behaviour tables against the headless binding: the program's own core
// over windows that draw nothing, driven by raw input as a desktop delivers
// it (presses, moves and releases where a control or tab is drawn, keys to
// the window, the timer's tick, the desktop's close). Every rule the input
// meets is the core's, so a row runs in the time the core takes.

#include "Driver.h"
#include "DrawnPlace.h"
#include "Path.h"

#include "flow/Windows.h"
#include "forms/Forms.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/HeadlessWindowSystem.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace korvello::behaviour {

namespace {

using headless::HeadlessWindow;

[[noreturn]] void fail(const std::string& what) { throw DriverFault(what); }

// The number after "tab " or "panel " in `where`'s part, which must start
// with `word`.
int numberAfter(std::string_view word, std::string_view where)
{
    // The parser gives -1 unless the path's rest is exactly the word and a whole number: "panel 3"
    // gives 3, while "panel 3x" or a bare "panel " ends in a fault. The word carries its trailing
    // space, which also spaces the message.
    const int number = Path(where).numberAfter(word);
    if (number < 0)
        fail("no " + std::string(word) + "number in " + std::string(where));
    return number;
}

// The keys by the names the tables give them, and Shift held.
const std::map<std::string_view, std::pair<Key, bool>> kKeys{
    {"Space", {Key::Space, false}}, {"Return", {Key::Return, false}}, {"Enter", {Key::Enter, false}},
    {"Tab", {Key::Tab, false}},     {"Shift+Tab", {Key::Tab, true}},  {"Left", {Key::Left, false}},
    {"Right", {Key::Right, false}}, {"Up", {Key::Up, false}},         {"Down", {Key::Down, false}},
    {"Escape", {Key::Escape, false}},
};

class HeadlessDriver final : public Driver {
public:
    // The callback holds this object's address, so the driver must stay where it was built;
    // newRun() keeps it on the heap.
    HeadlessDriver() : windows_(forms::kProject, system_, [this] { ++runsEnded_; }) {}

    void start() override { windows_.start(); }

    void tick(std::string_view where) override
    {
        const Path path(where);
        WindowModel& window = model(path.form);
        const ControlDesc& timer = describedControl(window.form(), path.control, where);
        if (window.timerInterval(timer.name) <= 0)
            fail("no running timer " + std::string(where));
        for (std::size_t i = 0; i < window.form().controls.size(); ++i)
            if (&window.form().controls[i] == &timer)
                window.timerDue(int(i) + 1);
    }

    void click(std::string_view where) override { pressAt(shownWindow(where), drawnAt(description(where), where)); }

    // The second press lands where the first did, on whatever lies there by
    // then, within the desktop's double-click time; the third too, and the
    // core counts it a fresh click.
    void doubleClick(std::string_view where) override { presses(where, 2); }
    void tripleClick(std::string_view where) override { presses(where, 3); }

    void hover(std::string_view where) override
    {
        WindowModel& window = shownWindow(where);
        window.pointerMove(drawnAt(description(where), where));
    }

    void drag(std::string_view from, std::string_view to) override
    {
        WindowModel& window = shownWindow(from);
        const Point start = drawnAt(description(from), from);
        const Point end = drawnAt(description(to), to);
        window.pointerDown(start, nextTime(), PointerKind::Mouse);
        window.pointerMove(end);
        window.pointerUp(end);
    }

    void key(std::string_view form, std::string_view name, int repeats) override
    {
        const auto named = kKeys.find(name);
        if (named == kKeys.end())
            fail("no key named \"" + std::string(name) + "\"");
        const auto [key, shift] = named->second;
        WindowModel& window = model(form);
        window.keyDown(key, shift, false);
        for (int i = 0; i < repeats; ++i)
            window.keyDown(key, shift, true);
        window.keyUp(key);
    }

    void closeByDesktop(std::string_view form) override
    {
        if (!headless(form).destroyed())
            model(form).closeRequested();
    }
    void destroyOutside(std::string_view form) override { headless(form).destroyOutside(); }
    void betweenEvents() override { system_.runBetweenEvents(); }

    bool exists(std::string_view form) override
    {
        // A form the project does not have throws in find(); false is only for a known form whose
        // window is absent or destroyed.
        const HeadlessWindow* window = find(form);
        return window && !window->destroyed();
    }

    // The window shown, and the control with every container drawn.
    bool visible(std::string_view where) override
    {
        const Path path(where);
        const HeadlessWindow* window = find(path.form);
        if (!window || !window->shown())
            return false;
        const WindowModel& states = model(path.form);
        return path.control.empty() ||
               isShown(window->form(), states, describedControl(window->form(), path.control, where).name);
    }

    // What the window shows is what its description says: no handler
    // changes a caption.
    std::string text(std::string_view where) override
    {
        const Path path(where);
        const FormDesc& form = description(path.form);
        if (path.control.empty())
            return std::string(form.caption);
        const ControlDesc& shown = describedControl(form, path.control, where);
        if (const auto* bar = shown.as<StatusBar>()) {
            const int panel = numberAfter("panel ", where);
            // Panels count from 1 and the array from 0: "panel 3" reads panels[2], and "panel 0"
            // fails.
            if (panel < 1 || panel > int(bar->panels.size()))
                fail("no panel at " + std::string(where));
            return std::string(bar->panels[panel - 1].text);
        }
        if (const auto* tabs = shown.as<TabbedContainer>())
            return std::string(tabs->tabCaptions[tabOf(*tabs, where)]);
        if (const auto* button = shown.as<CommandButton>())
            return std::string(button->caption);
        if (const auto* label = shown.as<Label>())
            return std::string(label->caption);
        fail("no text at " + std::string(where));
    }

    std::string focus() override
    {
        const HeadlessWindow* window = system_.active();
        if (!window)
            return {};
        const WindowModel& active = model(window->form().name);
        if (!active.focused())
            return {};
        return std::string(window->form().name) + "/" + std::string(active.focused()->name);
    }

    std::string cursor() override
    {
        const HeadlessWindow* window = system_.active();
        return window && window->cursor() == Cursor::Hand ? "Hand" : "Arrow";
    }

    int runsEnded() override { return runsEnded_; }

private:
    HeadlessWindow* find(std::string_view form)
    {
        description(form);
        return dynamic_cast<HeadlessWindow*>(windows_.native(form));
    }
    HeadlessWindow& headless(std::string_view form)
    {
        HeadlessWindow* window = find(form);
        if (!window || window->destroyed())
            fail("no window " + std::string(form));
        return *window;
    }
    WindowModel& model(std::string_view form)
    {
        headless(form);
        return *windows_.window(form);
    }
    WindowModel& shownWindow(std::string_view where)
    {
        const std::string_view form = Path(where).form;
        if (!headless(form).shown())
            fail("nothing shown at " + std::string(where) + ": its window is hidden");
        return model(form);
    }

    static const FormDesc& description(std::string_view where)
    {
        const std::string_view form = Path(where).form;
        const FormDesc* found = findForm(forms::kProject, form);
        if (!found)
            fail("no form " + std::string(form));
        return *found;
    }

    // Milliseconds of the desktop's clock: each press a tenth of a second
    // after the last, within the double-click time.
    double nextTime() { return time_ += 100; }

    void pressAt(WindowModel& window, Point at)
    {
        window.pointerDown(at, nextTime(), PointerKind::Mouse);
        window.pointerUp(at);
    }

    void presses(std::string_view where, int count)
    {
        const Point at = drawnAt(description(where), where);
        for (int i = 0; i < count; ++i) {
            HeadlessWindow* window = find(Path(where).form);
            if (!window || !window->shown())
                return;
            pressAt(model(Path(where).form), at);
            betweenEvents();
        }
    }

    headless::HeadlessWindowSystem system_;
    WindowSet windows_;
    int runsEnded_ = 0;
    double time_ = 0;
};

} // namespace

std::unique_ptr<Driver> newRun() { return std::make_unique<HeadlessDriver>(); }

} // namespace korvello::behaviour

// The count of failed rows is reduced to 0 or 1, because many systems keep only the low eight bits
// of an exit status and 256 failures would read as success.
int main() { return korvello::behaviour::runBehaviourTables() == 0 ? 0 : 1; }
