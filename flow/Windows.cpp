#include "flow/Windows.h"

#include "model/Units.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace korvello {

WindowSet::WindowSet(const Project& project, WindowSystem& system, std::function<void()> runEnded)
    : project_(project), system_(system), runEnded_(std::move(runEnded))
{
    system_.reportDesktopTo(this);
}

WindowSet::~WindowSet() { system_.reportDesktopTo(nullptr); }

void WindowSet::start() { show({project_.startupForm}); }

WindowSet::LiveForm* WindowSet::find(std::string_view form) const
{
    const auto at = forms_.find(form);
    return at == forms_.end() ? nullptr : at->second.get();
}

WindowModel* WindowSet::window(std::string_view form) const
{
    LiveForm* live = find(form);
    return live ? live->window.get() : nullptr;
}

NativeWindow* WindowSet::native(std::string_view form) const
{
    WindowModel* live = window(form);
    return live ? &live->native() : nullptr;
}

bool WindowSet::isShown(std::string_view form) const
{
    const WindowModel* live = window(form);
    return live && live->shown();
}

void WindowSet::show(FormRef form)
{
    LiveForm* live = find(form.name);
    if (!live) {
        const FormDesc* description = findForm(project_, form.name);
        if (!description)
            return;
        auto made = std::make_unique<LiveForm>();
        WindowFlowEvents& flow = *this;
        made->window =
            std::make_unique<WindowModel>(*description, takesTaskbarEntry(*description), system_, *this, flow);
        live = forms_.emplace(description->name, std::move(made)).first->second.get();
        if (description->load)
            description->load(*this);
        live->window->focusFirstControl();
    }
    live->window->show();
}

// A window kept out of the taskbar (the sponsorship page) is the only way
// back to the program while the main window is hidden behind it: covered by
// another program's window it could not be found again. So it takes an entry
// while another window of the program exists hidden. The splash, opened
// before any other window exists, keeps none.
bool WindowSet::takesTaskbarEntry(const FormDesc& form) const
{
    if (form.showInTaskbar)
        return true;
    for (const auto& [name, live] : forms_)
        if (!live->window->shown())
            return true;
    return false;
}

void WindowSet::setFormVisible(FormRef form, bool visible)
{
    if (visible) {
        show(form);
    } else if (WindowModel* live = window(form.name); live && live->shown()) {
        // Hidden for the flow at once, off the screen once the event in hand
        // has ended, as a destroyed window: the window the same handler shows
        // (the sponsorship page) is mapped in the place this one leaves.
        live->hideForFlow();
        system_.betweenEvents([alive = std::weak_ptr<bool>(alive_), this, name = form.name] {
            if (!alive.lock())
                return;
            if (WindowModel* still = window(name); still && !still->shown())
                still->hideNative();
        });
    }
}

void WindowSet::destroy(FormRef form)
{
    const auto at = forms_.find(form.name);
    if (at == forms_.end())
        return;
    std::unique_ptr<LiveForm> live = std::move(at->second);
    forms_.erase(at);
    // The handler that asked may belong to this very window: it goes once
    // the event in hand has run to its end, and no tick comes before that.
    // Until then it stays on screen, so that a window shown in the same
    // handler (the main window at the splash's hand-over) is mapped in the
    // frame the old one leaves: no bare desktop shows between the two.
    live->window->leave();
    // One task takes every window that left during the event, and ends the
    // run once: a task per window would end it once per window.
    const bool taskQueued = !leaving_.empty();
    leaving_.push_back(std::move(live));
    if (taskQueued)
        return;
    system_.betweenEvents([alive = std::weak_ptr<bool>(alive_), this] {
        if (!alive.lock())
            return;
        leaving_.clear();
        endIfNoWindowLeft();
    });
}

// A hidden window has no close box; a close request that still reaches it
// (any X client can send one) must not end the main window behind the
// sponsorship page.
void WindowSet::closeRequested(WindowModel& window)
{
    if (!window.shown())
        return;
    if (window.form().close)
        window.form().close(*this);
    else
        destroy({window.form().name});
}

// Told once the event in hand has ended: the window may be the very one
// whose handler runs.
void WindowSet::destroyedOutside(WindowModel& window)
{
    system_.betweenEvents([alive = std::weak_ptr<bool>(alive_), this, name = window.form().name] {
        if (alive.lock())
            destroyedByOthers(name);
    });
}

// Another program destroyed the window: the user's close, without the
// question. A window whose close the flow has no step for (the main window,
// the splash) takes the run with it: the sponsorship page's "OK" cannot bring
// back a main window that is gone.
void WindowSet::destroyedByOthers(std::string_view form)
{
    LiveForm* live = find(form);
    if (!live)
        return;
    if (live->window->form().close) {
        live->window->form().close(*this);
        return;
    }
    std::vector<std::string_view> names;
    for (const auto& [name, window] : forms_)
        names.push_back(name);
    for (const std::string_view name : names)
        destroy({name});
}

void WindowSet::endIfNoWindowLeft()
{
    if (forms_.empty() && runEnded_)
        runEnded_();
}

Rect WindowSet::outerRect(const LiveForm& live) const
{
    NativeWindow& native = live.window->native();
    const Margins frame = native.frame();
    const Point client = native.clientOrigin();
    const FormDesc& form = live.window->form();
    return {client.x - frame.left, client.y - frame.top, pixelsFromTwips(form.clientWidth) + frame.left + frame.right,
            pixelsFromTwips(form.clientHeight) + frame.top + frame.bottom};
}

// The outer frame's top-left at `topLeft`, and its middle remembered.
void WindowSet::place(LiveForm& live, Point topLeft)
{
    const Rect outer = outerRect(live);
    live.middleX = (topLeft.x + outer.width / 2.0) * kTwipsPerPixel;
    live.middleY = (topLeft.y + outer.height / 2.0) * kTwipsPerPixel;
    live.window->native().moveOuter(topLeft);
}

SizeTwips WindowSet::outerSize(FormRef form) const
{
    LiveForm* live = find(form.name);
    if (!live)
        return {0, 0};
    const Rect outer = outerRect(*live);
    return {double(outer.width * kTwipsPerPixel), double(outer.height * kTwipsPerPixel)};
}

bool WindowSet::hasTitleBar(FormRef form) const
{
    const FormDesc* description = findForm(project_, form.name);
    return description && description->borderStyle != BorderStyle::None;
}

void WindowSet::setLeft(FormRef form, double twips)
{
    if (LiveForm* live = find(form.name)) {
        live->middleX = twips + outerSize(form).width / 2;
        live->window->native().setOuterLeft(twips);
    }
}

void WindowSet::setTop(FormRef form, double twips)
{
    if (LiveForm* live = find(form.name)) {
        live->middleY = twips + outerSize(form).height / 2;
        live->window->native().setOuterTop(twips);
    }
}

// "The screen" is the primary monitor. A window opened while another of the
// program's windows exists (the sponsorship page, over the hidden main
// window) goes on the monitor the user has that window on.
RectTwips WindowSet::screenArea(FormRef form) const
{
    const std::vector<Monitor> monitors = system_.monitors();
    Rect area = primaryMonitor(monitors).screen;
    for (const auto& [name, live] : forms_)
        if (name != form.name) {
            area = monitorHolding(monitors, outerRect(*live)).screen;
            break;
        }
    return {double(area.left * kTwipsPerPixel), double(area.top * kTwipsPerPixel),
            double(area.width * kTwipsPerPixel), double(area.height * kTwipsPerPixel)};
}

// A screen that changed (a laptop undocked, a projector unplugged) must not
// strand a window where no mouse can reach it. A window without a title bar
// cannot be moved by the user, so it stays centred; one with a title bar
// moves only as far as it must.
void WindowSet::screensChanged()
{
    const std::vector<Monitor> monitors = system_.monitors();
    for (const auto& [name, live] : forms_) {
        const Rect outer = outerRect(*live);
        const Monitor monitor = monitorHolding(monitors, outer);
        const Point topLeft = hasTitleBar({name}) ? keptOnScreen(outer, monitor.work)
                                                  : centredOn(monitor.screen, outer.width, outer.height);
        if (topLeft != Point{outer.left, outer.top})
            place(*live, topLeft);
    }
}

void WindowSet::viewportChanged()
{
    const Rect screen = primaryMonitor(system_.monitors()).screen;
    for (const auto& [name, live] : forms_) {
        const Rect outer = outerRect(*live);
        place(*live, centredOn(screen, outer.width, outer.height));
    }
}

// A desktop that tells a window's frame only once it manages the window
// (kwin, fluxbox) has it placed as if it had none. The frame makes the outer
// size larger on every side; the window is placed again by the rule it was
// placed with: the middle it was given stays, so a centred window is centred
// by its new outer size, and one with a title bar keeps its top-left corner,
// and so its title bar, on the monitor it stands on.
void WindowSet::frameChanged(WindowModel& window, Margins frame)
{
    LiveForm* found = find(window.form().name);
    if (!found || found->window.get() != &window || !found->middleX || !found->middleY)
        return;
    LiveForm& live = *found;
    const Rect outer = outerRect(live);
    const int width = pixelsFromTwips(window.form().clientWidth) + frame.left + frame.right;
    const int height = pixelsFromTwips(window.form().clientHeight) + frame.top + frame.bottom;
    double left = *live.middleX - width * kTwipsPerPixel / 2.0;
    double top = *live.middleY - height * kTwipsPerPixel / 2.0;
    if (hasTitleBar({window.form().name})) {
        const Rect work = monitorHolding(system_.monitors(), outer).work;
        left = std::max(left, double(work.left * kTwipsPerPixel));
        top = std::max(top, double(work.top * kTwipsPerPixel));
    }
    live.middleX = left + width * kTwipsPerPixel / 2.0;
    live.middleY = top + height * kTwipsPerPixel / 2.0;
    window.native().moveOuter({nearestPixel(left), nearestPixel(top)});
}

void WindowSet::setControlVisible(ControlRef control, bool visible)
{
    if (WindowModel* live = window(control.form))
        if (const ControlDesc* description = findControl(live->form(), control.name))
            live->setVisible(*description, visible);
}

void WindowSet::setCurrentTab(TabsRef control, int tab)
{
    if (WindowModel* live = window(control.form))
        if (const ControlDesc* description = findControl(live->form(), control.name))
            live->setCurrentTab(*description, tab);
}

void WindowSet::setTimerInterval(TimerRef control, int milliseconds)
{
    if (WindowModel* live = window(control.form))
        if (const ControlDesc* description = findControl(live->form(), control.name))
            live->setTimerInterval(*description, milliseconds);
}

} // namespace korvello
