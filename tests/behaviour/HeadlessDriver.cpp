// The behaviour tables against the headless binding: the program's own core
// over windows that draw nothing, driven by raw input as a desktop delivers
// it (a press and a release where a control or tab is drawn, keys to the
// focused control, the timer's tick, the desktop's close). Every rule the
// input meets is the core's, so a row runs in the time the core takes.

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

// One object is one run: its own window system, the core's windows over it and a count of ended
// runs. Input methods check the path first and throw before anything reaches the window; what the
// input does is then left to the core.
class HeadlessDriver final : public Driver {
public:
    // The callback holds this object's address, so the driver must stay where it was built;
    // newRun() keeps it on the heap.
    HeadlessDriver() : windows_(forms::kProject, system_, [this] { ++runsEnded_; }) {}

    void start() override { windows_.start(); }

    void tick(std::string_view where) override
    {
        const Path path(where);
        HeadlessWindow& window = existing(path.form);
        const ControlDesc& timer = describedControl(window.form(), path.control, where);
        // An interval of zero or less counts as stopped, so the row fails here instead of firing
        // an event the event loop would not deliver.
        if (window.timerInterval(timer.name) <= 0)
            fail("no running timer " + std::string(where));
        window.timerDue(timer);
    }

    void click(std::string_view where) override
    {
        HeadlessWindow& window = shownWindow(where);
        const Point at = drawnAt(window.form(), where);
        window.pointerDown(at, false);
        window.pointerUp(at);
    }

    // The second press lands where the first did, on whatever lies there by
    // then, as the desktop's double-click's second.
    void doubleClick(std::string_view where) override
    {
        // The point is taken before the first click, because that click's handler may move or hide
        // the control, and the second press must still land on the same spot.
        const Point at = drawnAt(shownWindow(where).form(), where);
        click(where);
        betweenEvents();
        // The window is looked up afresh, since the first click may have closed or hidden it. That
        // is a valid outcome, so the method returns without a fault.
        HeadlessWindow* window = find(Path(where).form);
        if (!window || !window->shown())
            return;
        window->pointerDown(at, true);
        window->pointerUp(at);
    }

    void tripleClick(std::string_view where) override
    {
        const Point at = drawnAt(shownWindow(where).form(), where);
        doubleClick(where);
        betweenEvents();
        HeadlessWindow* window = find(Path(where).form);
        if (!window || !window->shown())
            return;
        // False marks this press as a fresh click; only the second press of a double-click passes
        // true.
        window->pointerDown(at, false);
        window->pointerUp(at);
    }

    void press(std::string_view where, std::string_view key) override
    {
        // The bool is Shift held, so "Shift+Tab" is the Tab key with true.
        static const std::map<std::string_view, std::pair<Key, bool>> kKeys{
            {"Space", {Key::Space, false}}, {"Return", {Key::Return, false}}, {"Enter", {Key::Enter, false}},
            {"Tab", {Key::Tab, false}},     {"Shift+Tab", {Key::Tab, true}},  {"Left", {Key::Left, false}},
            {"Right", {Key::Right, false}}, {"Up", {Key::Up, false}},         {"Down", {Key::Down, false}},
            {"Escape", {Key::Escape, false}},
        };
        const auto named = kKeys.find(key);
        if (named == kKeys.end())
            fail("no key named \"" + std::string(key) + "\"");
        const Path path(where);
        HeadlessWindow& window = existing(path.form);
        const ControlDesc& target = describedControl(window.form(), path.control, where);
        // Checked before the focus moves, so a row that names such a control fails with the focus
        // left as it was.
        if (!takesFocus(target.kind()))
            fail(std::string(where) + " takes no focus");
        window.focus(target);
        window.key(named->second.first, named->second.second);
    }

    void closeByDesktop(std::string_view form) override { existing(form).closeByDesktop(); }
    void destroyOutside(std::string_view form) override { existing(form).destroyOutside(); }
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
        return path.control.empty() ||
               isShown(window->form(), *window, describedControl(window->form(), path.control, where).name);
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
        if (!window || !window->focused())
            return {};
        return std::string(window->form().name) + "/" + std::string(window->focused()->name);
    }

    int runsEnded() override { return runsEnded_; }

private:
    HeadlessWindow* find(std::string_view form)
    {
        // Called only for its throw on an unknown form, so that a null result means a known form
        // without a window.
        description(form);
        return dynamic_cast<HeadlessWindow*>(windows_.native(form));
    }
    HeadlessWindow& existing(std::string_view form)
    {
        HeadlessWindow* window = find(form);
        if (!window || window->destroyed())
            fail("no window " + std::string(form));
        return *window;
    }
    HeadlessWindow& shownWindow(std::string_view where)
    {
        HeadlessWindow& window = existing(Path(where).form);
        if (!window.shown())
            fail("nothing shown at " + std::string(where) + ": its window is hidden");
        return window;
    }

    static const FormDesc& description(std::string_view form)
    {
        const FormDesc* found = findForm(forms::kProject, form);
        if (!found)
            fail("no form " + std::string(form));
        return *found;
    }

    // Declared before windows_, which is constructed from it: members are built in this order and
    // destroyed in reverse, so the system outlives the windows.
    headless::HeadlessWindowSystem system_;
    WindowSet windows_;
    int runsEnded_ = 0;
};

} // namespace

std::unique_ptr<Driver> newRun() { return std::make_unique<HeadlessDriver>(); }

} // namespace korvello::behaviour

// The count of failed rows is reduced to 0 or 1, because many systems keep only the low eight bits
// of an exit status and 256 failures would read as success.
int main() { return korvello::behaviour::runBehaviourTables() == 0 ? 0 : 1; }
