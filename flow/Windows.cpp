#include "flow/Windows.h"

#include "model/Units.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace korvello {

// Each control's own Visible and each tabbed container's current tab: with
// the description, what decides which controls are shown.
struct WindowSet::ShownStates final : ControlStates {
    std::map<std::string_view, bool> ownVisible;
    std::map<std::string_view, int> currentTabs;

    bool visible(std::string_view control) const override
    {
        const auto at = ownVisible.find(control);
        return at != ownVisible.end() && at->second;
    }
    int currentTab(std::string_view control) const override
    {
        const auto at = currentTabs.find(control);
        return at == currentTabs.end() ? kNoTab : at->second;
    }
};

// One live window: its native window and the state handlers may change.
class WindowSet::LiveForm final : public WindowEvents, public ControlStates {
public:
    LiveForm(WindowSet& set, const FormDesc& form, bool taskbarEntry) : set_(set), form_(form)
    {
        for (const ControlDesc& control : form.controls) {
            states_.ownVisible[control.name] = true;
            if (control.kind() == Kind::TabbedContainer)
                states_.currentTabs[control.name] = 0;
            if (const auto* timer = control.as<Timer>())
                interval_[control.name] = timer->interval;
        }
        native_ = set.system_.create(form, taskbarEntry, *this);
        for (const ControlDesc& control : form.controls)
            native_->setControlShown(control, shownInContainer(control));
        for (const auto& [name, milliseconds] : interval_)
            if (milliseconds > 0)
                native_->setTimerInterval(*findControl(form_, name), milliseconds);
    }

    const FormDesc& form() const { return form_; }
    NativeWindow& native() { return *native_; }
    bool shown = false;
    // Destroyed for the flow, still on screen until the event in hand ends;
    // nothing the user does to it counts any more.
    bool leaving = false;
    // Twips, the middle of the outer frame where the core last placed the
    // window, across and down: a frame told late grows the window about it.
    // Unset while the core has not placed the window that way.
    std::optional<double> middleX;
    std::optional<double> middleY;

    void setVisible(const ControlDesc& control, bool visible)
    {
        states_.ownVisible[control.name] = visible;
        native_->setControlShown(control, shownInContainer(control));
    }

    void setCurrentTab(const ControlDesc& control, int tab)
    {
        const auto* tabs = control.as<TabbedContainer>();
        if (!tabs || tab < 0 || tab >= tabs->tabs || states_.currentTabs[control.name] == tab)
            return;
        states_.currentTabs[control.name] = tab;
        native_->setCurrentTab(control, tab);
        for (const ControlDesc* member : children(form_, control.name))
            native_->setControlShown(*member, shownInContainer(*member));
    }

    void setTimerInterval(const ControlDesc& timer, int milliseconds)
    {
        interval_[timer.name] = milliseconds;
        native_->setTimerInterval(timer, milliseconds);
    }

    // No Timer event arrives after this.
    void stopTimers()
    {
        for (auto& [name, milliseconds] : interval_)
            if (std::exchange(milliseconds, 0) > 0)
                native_->setTimerInterval(*findControl(form_, name), 0);
    }

    void focusFirstControl() { focusStep(nullptr, true); }

    bool visible(std::string_view control) const override { return states_.visible(control); }
    int currentTab(std::string_view control) const override { return states_.currentTab(control); }

    void clicked(const ControlDesc& control) override
    {
        firstClick_ = &control;
        shownAtFirstClick_ = states_;
        Handler handler = nullptr;
        if (const auto* box = control.as<PictureBox>())
            handler = box->click;
        else if (const auto* button = control.as<CommandButton>())
            handler = button->click;
        if (handler && !leaving && korvello::isShown(form_, *this, control.name))
            handler(set_);
    }
    // A double-click's second press lands where the first one did. When the
    // first click took its control away (the welcome panel's "Enter the
    // Lessons!"), what lay beneath it there (the first page's ">>") was never
    // meant: the second click presses only the control the first one
    // pressed, or one that the first click brought into view (the next
    // page's ">>" over the last one's), as two single clicks would.
    void doubleClicked(const ControlDesc& control) override
    {
        if (&control == firstClick_ || !korvello::isShown(form_, shownAtFirstClick_, control.name))
            clicked(control);
    }
    void tabChosen(const ControlDesc& control, int tab) override
    {
        if (!leaving)
            setCurrentTab(control, tab);
    }
    void ticked(const ControlDesc& control) override
    {
        const auto* timer = control.as<Timer>();
        if (timer && timer->timer && !leaving && interval_[control.name] > 0)
            timer->timer(set_);
    }
    void closeRequested() override
    {
        if (!leaving)
            set_.closeRequested(*this);
    }
    void destroyedOutside() override
    {
        if (leaving)
            return;
        set_.system_.betweenEvents(
            [alive = std::weak_ptr<bool>(set_.alive_), set = &set_, name = form_.name] {
                if (alive.lock())
                    set->destroyedOutside(name);
            });
    }
    void focusStep(const ControlDesc* current, bool forward) override
    {
        if (leaving)
            return;
        if (const ControlDesc* next = nextInKeyboardOrder(form_, *this, current, forward))
            native_->focus(*next);
    }
    void frameChanged(Margins told) override
    {
        if (!leaving)
            set_.frameChanged(*this, told);
    }

private:
    // What a binding is told (flow/Binding.h): the control's own Visible and,
    // for a tab member, its tab being current. Its containers' state reaches
    // it through the native windows' nesting, so a control inside a page
    // that is not current is not hidden in its own right and shows with its
    // page.
    bool shownInContainer(const ControlDesc& control) const
    {
        const ControlDesc* container = findControl(form_, control.in);
        const bool onCurrentTab = !container || container->kind() != Kind::TabbedContainer ||
                                  currentTab(container->name) == control.tab;
        return visible(control.name) && onCurrentTab;
    }

    WindowSet& set_;
    const FormDesc& form_;
    ShownStates states_;
    // The last click, and what was shown just before it, for a double-click's
    // second press.
    const ControlDesc* firstClick_ = nullptr;
    ShownStates shownAtFirstClick_;
    std::map<std::string_view, int> interval_; // milliseconds, 0: stopped
    std::unique_ptr<NativeWindow> native_;
};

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

NativeWindow* WindowSet::native(std::string_view form) const
{
    LiveForm* live = find(form);
    return live ? &live->native() : nullptr;
}

bool WindowSet::isShown(std::string_view form) const
{
    const LiveForm* live = find(form);
    return live && live->shown;
}

const ControlStates* WindowSet::states(std::string_view form) const { return find(form); }
WindowEvents* WindowSet::events(std::string_view form) const { return find(form); }

void WindowSet::show(FormRef form)
{
    LiveForm* live = find(form.name);
    if (!live) {
        const FormDesc* description = findForm(project_, form.name);
        if (!description)
            return;
        live = forms_.emplace(description->name,
                              std::make_unique<LiveForm>(*this, *description, takesTaskbarEntry(*description)))
                   .first->second.get();
        if (description->load)
            description->load(*this);
        live->focusFirstControl();
    }
    live->shown = true;
    live->native().show();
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
        if (!live->shown)
            return true;
    return false;
}

void WindowSet::setFormVisible(FormRef form, bool visible)
{
    if (visible) {
        show(form);
    } else if (LiveForm* live = find(form.name); live && live->shown) {
        // Hidden for the flow at once, off the screen once the event in hand
        // has ended, as a destroyed window: the window the same handler shows
        // (the sponsorship page) is mapped in the place this one leaves.
        live->shown = false;
        system_.betweenEvents([alive = std::weak_ptr<bool>(alive_), this, name = form.name] {
            if (!alive.lock())
                return;
            if (LiveForm* still = find(name); still && !still->shown)
                still->native().hide();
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
    live->stopTimers();
    live->leaving = true;
    live->shown = false;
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
void WindowSet::closeRequested(LiveForm& live)
{
    if (!live.shown)
        return;
    if (live.form().close)
        live.form().close(*this);
    else
        destroy({live.form().name});
}

// Another program destroyed the window: the user's close, without the
// question. A window whose close the flow has no step for (the main window,
// the splash) takes the run with it: the sponsorship page's "OK" cannot bring
// back a main window that is gone.
void WindowSet::destroyedOutside(std::string_view form)
{
    LiveForm* live = find(form);
    if (!live)
        return;
    if (live->form().close) {
        live->form().close(*this);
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

Rect WindowSet::outerRect(LiveForm& live) const
{
    const Margins frame = live.native().frame();
    const Point client = live.native().clientOrigin();
    return {client.x - frame.left, client.y - frame.top,
            pixelsFromTwips(live.form().clientWidth) + frame.left + frame.right,
            pixelsFromTwips(live.form().clientHeight) + frame.top + frame.bottom};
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
        live->native().setOuterLeft(twips);
    }
}

void WindowSet::setTop(FormRef form, double twips)
{
    if (LiveForm* live = find(form.name)) {
        live->middleY = twips + outerSize(form).height / 2;
        live->native().setOuterTop(twips);
    }
}

// "The screen" is the primary monitor. A window opened while another of the
// program's windows exists (the sponsorship page, over the hidden main
// window) goes on the monitor the user has that window on.
RectTwips WindowSet::screenArea(FormRef form) const
{
    const std::vector<Monitor> monitors = system_.monitors();
    Rect area = primaryMonitor(monitors);
    for (const auto& [name, live] : forms_)
        if (name != form.name) {
            area = monitorHolding(monitors, outerRect(*live));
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
        const Rect screen = monitorHolding(monitors, outer);
        const Point place = hasTitleBar({name}) ? keptOnScreen(outer, screen)
                                                : centredOn(screen, outer.width, outer.height);
        if (place == Point{outer.left, outer.top})
            continue;
        live->middleX = (place.x + outer.width / 2.0) * kTwipsPerPixel;
        live->middleY = (place.y + outer.height / 2.0) * kTwipsPerPixel;
        live->native().moveOuter(place);
    }
}

void WindowSet::viewportChanged()
{
    const Rect screen = primaryMonitor(system_.monitors());
    for (const auto& [name, live] : forms_) {
        const Rect outer = outerRect(*live);
        const Point place = centredOn(screen, outer.width, outer.height);
        live->middleX = (place.x + outer.width / 2.0) * kTwipsPerPixel;
        live->middleY = (place.y + outer.height / 2.0) * kTwipsPerPixel;
        live->native().moveOuter(place);
    }
}

// A desktop that tells a window's frame only once it manages the window
// (kwin, fluxbox) has it placed as if it had none. The frame makes the outer
// size larger on every side; the window is placed again by the rule it was
// placed with: the middle it was given stays, so a centred window is centred
// by its new outer size, and one with a title bar keeps its top-left corner,
// and so its title bar, on the monitor it stands on.
void WindowSet::frameChanged(LiveForm& live, Margins frame)
{
    if (!live.middleX || !live.middleY)
        return;
    const Rect outer = outerRect(live);
    const int width = pixelsFromTwips(live.form().clientWidth) + frame.left + frame.right;
    const int height = pixelsFromTwips(live.form().clientHeight) + frame.top + frame.bottom;
    double left = *live.middleX - width * kTwipsPerPixel / 2.0;
    double top = *live.middleY - height * kTwipsPerPixel / 2.0;
    if (hasTitleBar({live.form().name})) {
        const Rect screen = monitorHolding(system_.monitors(), outer);
        left = std::max(left, double(screen.left * kTwipsPerPixel));
        top = std::max(top, double(screen.top * kTwipsPerPixel));
    }
    live.middleX = left + width * kTwipsPerPixel / 2.0;
    live.middleY = top + height * kTwipsPerPixel / 2.0;
    live.native().moveOuter({nearestPixel(left), nearestPixel(top)});
}

void WindowSet::setControlVisible(ControlRef control, bool visible)
{
    if (LiveForm* live = find(control.form))
        if (const ControlDesc* description = findControl(live->form(), control.name))
            live->setVisible(*description, visible);
}

void WindowSet::setCurrentTab(TabsRef control, int tab)
{
    if (LiveForm* live = find(control.form))
        if (const ControlDesc* description = findControl(live->form(), control.name))
            live->setCurrentTab(*description, tab);
}

void WindowSet::setTimerInterval(TimerRef control, int milliseconds)
{
    if (LiveForm* live = find(control.form))
        if (const ControlDesc* description = findControl(live->form(), control.name))
            live->setTimerInterval(*description, milliseconds);
}

} // namespace korvello
