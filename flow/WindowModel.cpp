#include "flow/WindowModel.h"

#include "model/ControlInput.h"
#include "model/Covering.h"
#include "model/HitTest.h"
#include "model/PaintDamage.h"
#include "model/Scale.h"
#include "model/TabStrip.h"
#include "model/Units.h"
#include "model/WindowScale.h"

#include <cmath>

namespace korvello {

bool WindowModel::ShownStates::visible(std::string_view control) const
{
    const auto at = ownVisible.find(control);
    return at != ownVisible.end() && at->second;
}

int WindowModel::ShownStates::currentTab(std::string_view control) const
{
    const auto at = currentTabs.find(control);
    return at == currentTabs.end() ? kNoTab : at->second;
}

WindowModel::WindowModel(const FormDesc& form, bool taskbarEntry, WindowSystem& system, Runtime& runtime,
                         WindowFlowEvents& flow)
    : form_(form), system_(system), runtime_(runtime), flow_(flow)
{
    for (const ControlDesc& control : form.controls) {
        states_.ownVisible[control.name] = true;
        if (control.kind() == Kind::TabbedContainer)
            states_.currentTabs[control.name] = 0;
        if (const auto* timer = control.as<Timer>())
            intervals_[control.name] = timer->interval;
        if (const auto* bar = control.as<StatusBar>())
            bar_ = bar;
    }
    native_ = system.create(form, taskbarEntry, *this);
    for (const ControlDesc& control : form.controls)
        if (const int interval = timerInterval(control.name); control.kind() == Kind::Timer && interval > 0)
            native_->setTimer(timerNumber(control), interval);
    if (bar_) {
        panelNeeds_ = measurePanels();
        armClock();
    }
}

WindowModel::~WindowModel() = default;

// --- The flow's steps --------------------------------------------------------

void WindowModel::show()
{
    shown_ = true;
    native_->show();
    changed();
}

void WindowModel::hideNative()
{
    native_->hide();
    pressed_ = nullptr;
    spaceDown_ = nullptr;
}

void WindowModel::leave()
{
    leaving_ = true;
    shown_ = false;
    for (auto& [name, milliseconds] : intervals_)
        if (std::exchange(milliseconds, 0) > 0)
            native_->setTimer(timerNumber(*findControl(form_, name)), 0);
    if (bar_)
        native_->setTimer(kClockTimer, 0);
}

void WindowModel::focusFirstControl() { focus(nextInKeyboardOrder(form_, *this, nullptr, true)); }

// --- The controls' states ------------------------------------------------------

void WindowModel::setVisible(const ControlDesc& control, bool visible)
{
    states_.ownVisible[control.name] = visible;
    keepFocusReachable();
    changed();
}

void WindowModel::setCurrentTab(const ControlDesc& control, int tab)
{
    const auto* tabs = control.as<TabbedContainer>();
    if (!tabs || tab < 0 || tab >= tabs->tabs || states_.currentTabs[control.name] == tab)
        return;
    states_.currentTabs[control.name] = tab;
    keepFocusReachable();
    changed();
}

void WindowModel::setTimerInterval(const ControlDesc& timer, int milliseconds)
{
    intervals_[timer.name] = milliseconds;
    native_->setTimer(timerNumber(timer), milliseconds);
}

int WindowModel::timerInterval(std::string_view timer) const
{
    const auto at = intervals_.find(timer);
    return at == intervals_.end() ? 0 : at->second;
}

int WindowModel::timerNumber(const ControlDesc& timer) const
{
    for (std::size_t i = 0; i < form_.controls.size(); ++i)
        if (&form_.controls[i] == &timer)
            return int(i) + 1;
    return -1;
}

bool WindowModel::visible(std::string_view control) const { return states_.visible(control); }
int WindowModel::currentTab(std::string_view control) const { return states_.currentTab(control); }

const ControlDesc* WindowModel::heldDown() const
{
    if (pressed_ && pressedOver_)
        return pressed_;
    return spaceDown_ && spaceDown_ == focused_ ? spaceDown_ : nullptr;
}

void WindowModel::focus(const ControlDesc* control)
{
    if (control == focused_)
        return;
    focused_ = control;
    spaceDown_ = nullptr;
    changed();
}

// A control hidden, or covered, with the keyboard on it (the welcome
// panel's "Enter the Lessons!" as the panel goes) gives the keyboard to the
// first control it reaches, as the window's first focus went.
void WindowModel::keepFocusReachable()
{
    if (focused_ && !reachableByKeyboard(form_, *this, *focused_))
        focus(nextInKeyboardOrder(form_, *this, nullptr, true));
}

void WindowModel::clicked(const ControlDesc& control)
{
    firstClick_ = &control;
    shownAtFirstClick_ = states_;
    Handler handler = nullptr;
    if (const auto* box = control.as<PictureBox>())
        handler = box->click;
    else if (const auto* button = control.as<CommandButton>())
        handler = button->click;
    if (handler && !leaving_ && isShown(form_, *this, control.name))
        handler(runtime_);
}

// A double-click's second press lands where the first one did. When the
// first click took its control away (the welcome panel's "Enter the
// Lessons!"), what lay beneath it there (the first page's ">>") was never
// meant: the second click presses only the control the first one pressed,
// or one that the first click brought into view (the next page's ">>" over
// the last one's), as two single clicks would.
void WindowModel::doubleClicked(const ControlDesc& control)
{
    if (&control == firstClick_ || !isShown(form_, shownAtFirstClick_, control.name))
        clicked(control);
}

void WindowModel::chooseTab(const ControlDesc& tabs, int tab)
{
    if (!leaving_)
        setCurrentTab(tabs, tab);
}

// --- Raw input ---------------------------------------------------------------------

Point WindowModel::logical(Point device)
{
    const Scale scale(native_->dpi());
    return {scale.logicalAt(device.x), scale.logicalAt(device.y)};
}

// A press gives the focus to a control that takes it. A tab strip turns to
// the tab under the press as it goes down; a clickable control shows held
// down and clicks on a release over it.
void WindowModel::pointerDown(Point at, double time, PointerKind kind)
{
    if (!takesInput())
        return;
    const Point point = logical(at);
    const bool secondOfDouble = doubleClicks_.press(point, time, system_.doubleClickLimits(kind));
    pressed_ = nullptr;
    const ControlDesc* control = controlAt(form_, *this, point);
    if (!control)
        return;
    if (takesFocus(control->kind()))
        focus(control);
    if (const auto* tabs = control->as<TabbedContainer>()) {
        const Rect drawn = rectInForm(form_, *control);
        const int tab = tabStripGeometry(*control, *tabs).tabAt({point.x - drawn.left, point.y - drawn.top}, tabs->tabs);
        if (tab >= 0)
            chooseTab(*control, tab);
    } else if (clickable(*control)) {
        pressed_ = control;
        pressedOver_ = true;
        pressSecondOfDouble_ = secondOfDouble;
        heldChanged();
    }
}

// The pointer's shape follows what lies under it; a held button shows down
// only while the pointer is over it.
void WindowModel::pointerMove(Point at)
{
    if (!takesInput())
        return;
    const ControlDesc* over = controlAt(form_, *this, logical(at));
    const Cursor shape = over ? cursorOver(*over) : Cursor::Arrow;
    if (shape != cursor_) {
        cursor_ = shape;
        native_->setCursor(shape);
    }
    if (pressed_ && (over == pressed_) != pressedOver_) {
        pressedOver_ = over == pressed_;
        heldChanged();
    }
}

// A click is a press and a release on one control: dragged off and
// released elsewhere, it is none.
void WindowModel::pointerUp(Point at)
{
    const ControlDesc* pressed = std::exchange(pressed_, nullptr);
    if (!pressed)
        return;
    heldChanged();
    if (!takesInput() || controlAt(form_, *this, logical(at)) != pressed)
        return;
    if (pressSecondOfDouble_)
        doubleClicked(*pressed);
    else
        clicked(*pressed);
}

void WindowModel::pointerCancel()
{
    if (std::exchange(pressed_, nullptr))
        heldChanged();
}

void WindowModel::pointerLeft()
{
    if (pressed_ && std::exchange(pressedOver_, false))
        heldChanged();
    // The shape is set anew as the pointer comes back, over whatever it
    // comes back to.
    if (std::exchange(cursor_, Cursor::Arrow) != Cursor::Arrow)
        native_->setCursor(Cursor::Arrow);
}

// Tab and Shift+Tab are the window's, held down too; the other keys are the
// focused control's.
bool WindowModel::keyDown(Key key, bool shift, bool autoRepeat)
{
    if (!takesInput())
        return false;
    // A key between two presses makes them two clicks.
    doubleClicks_.forget();
    if (key == Key::Tab) {
        focus(nextInKeyboardOrder(form_, *this, focused_, !shift));
        return true;
    }
    if (!focused_)
        return false;
    switch (keyClick(*focused_, key)) {
    case KeyClick::OnPress:
        if (!autoRepeat)
            clicked(*focused_);
        return true;
    case KeyClick::OnRelease:
        if (!autoRepeat) {
            spaceDown_ = focused_;
            heldChanged();
        }
        return true;
    case KeyClick::None:
        break;
    }
    const auto* tabs = focused_->as<TabbedContainer>();
    if (!tabs || !tabStripTakesKey(*tabs, key))
        return false;
    if (const auto tab = tabAfterKey(*tabs, key, currentTab(focused_->name)))
        chooseTab(*focused_, *tab);
    return true;
}

bool WindowModel::keyUp(Key key)
{
    if (key != Key::Space || !spaceDown_)
        return false;
    const ControlDesc* down = std::exchange(spaceDown_, nullptr);
    heldChanged();
    if (takesInput() && down == focused_)
        clicked(*down);
    return true;
}

void WindowModel::keyboardLeft()
{
    if (std::exchange(spaceDown_, nullptr))
        heldChanged();
}

void WindowModel::timerDue(int timer)
{
    if (timer == kClockTimer) {
        armClock();
        changed();
        return;
    }
    if (timer < 1 || timer > int(form_.controls.size()))
        return;
    const ControlDesc& control = form_.controls[std::size_t(timer) - 1];
    const auto* described = control.as<Timer>();
    if (described && described->timer && !leaving_ && timerInterval(control.name) > 0)
        described->timer(runtime_);
}

void WindowModel::closeRequested()
{
    if (!leaving_)
        flow_.closeRequested(*this);
}

void WindowModel::destroyedOutside()
{
    if (!leaving_)
        flow_.destroyedOutside(*this);
}

void WindowModel::frameChanged(Margins frame)
{
    if (!leaving_)
        flow_.frameChanged(*this, frame);
}

// --- Painting and the screen reader's tree -----------------------------------------

void WindowModel::lookChanged()
{
    lines_.clear();
    if (bar_)
        panelNeeds_ = measurePanels();
    listTold_ = false;
    changed();
}

const std::vector<PaintOp>& WindowModel::paintList()
{
    const int dpi = native_->dpi();
    if (!listStale_ && listDpi_ == dpi)
        return list_;
    const DesktopColours colours = system_.colours();
    const PaintState state{
        .states = *this,
        .dpi = dpi,
        .scheme = colours.scheme,
        .highlight = colours.highlight,
        .focused = focused_,
        .pressed = heldDown(),
        .panelText = [this](const ControlDesc& bar, int panel) { return panelText(bar, panel); },
        .edges = colours.edges,
        .panelNeeds = panelNeeds_,
        .lines = &lines_,
    };
    list_ = paintWindow(form_, state, native_->measure(dpi));
    listStale_ = false;
    listDpi_ = dpi;
    return list_;
}

const AccessibleNode& WindowModel::accessibleTree()
{
    if (!treeStale_)
        return tree_;
    tree_ = korvello::accessibleTree(
        form_, {.states = *this,
                .focused = focused_,
                .panelText = [this](const ControlDesc& bar, int panel) { return panelText(bar, panel); },
                .panelNeeds = panelNeeds_});
    treeStale_ = false;
    return tree_;
}

void WindowModel::accessibleAction(std::string_view key)
{
    const AccessibleNode* node = findAccessible(accessibleTree(), key);
    if (!takesInput() || !node || !node->control)
        return;
    if (node->action == AccessibleAction::Press)
        clicked(*node->control);
    else if (node->action == AccessibleAction::Switch)
        chooseTab(*node->control, node->tab);
}

void WindowModel::changed()
{
    treeStale_ = true;
    treeUntold_ = true;
    heldChanged();
}

void WindowModel::heldChanged()
{
    listStale_ = true;
    if (std::exchange(refreshQueued_, true))
        return;
    system_.betweenEvents([alive = std::weak_ptr<bool>(alive_), this] {
        if (alive.lock())
            refresh();
    });
}

// What the binding last drew from and the screen reader was last told,
// against the window as it is: the areas that differ are drawn again, the
// nodes that differ announced. A window the desktop does not show has
// nothing drawn or read; shown again, it is drawn whole.
void WindowModel::refresh()
{
    refreshQueued_ = false;
    if (!shown_ || leaving_) {
        listTold_ = false;
        return;
    }
    const int dpi = native_->dpi();
    const std::vector<PaintOp>& now = paintList();
    if (!listTold_ || toldDpi_ != dpi) {
        const Scale scale(dpi);
        native_->invalidate({0, 0, scale.fromTwips(form_.clientWidth), scale.fromTwips(form_.clientHeight)});
    } else {
        TextMeasure& measure = native_->measure(dpi);
        for (const Rect& area : changedAreas(told_, now, [&measure](const PaintOp& op) {
                 const auto* text = std::get_if<TextOp>(&op);
                 return text ? measure.reach(*text) : opBounds(op);
             }))
            native_->invalidate(area);
    }
    told_ = now;
    toldDpi_ = dpi;
    listTold_ = true;

    if (!std::exchange(treeUntold_, false))
        return;
    const AccessibleNode& tree = accessibleTree();
    std::vector<AccessibleChange> changes = accessibleChanges(treeTold_ ? &*treeTold_ : nullptr, tree);
    treeTold_ = tree;
    if (!changes.empty())
        native_->accessibleChanged(changes);
}

// --- The clock ------------------------------------------------------------------------

// The time and date panels are written again at each minute's start.
void WindowModel::armClock()
{
    const LocalTime now = system_.clock().now();
    native_->setTimer(kClockTimer, millisecondsToNextMinute(now.second, now.millisecond));
}

// The widest time of a day and date of this year, in the bar's font at the
// layout's scale.
LivePanelNeeds WindowModel::measurePanels()
{
    Clock& clock = system_.clock();
    TextMeasure& measure = native_->measure(kLayoutDpi);
    const auto width = [&](const std::string& text) {
        return static_cast<int>(std::ceil(measure.advance(bar_->font, text)));
    };
    const int time = widestTimeOfDay([&](int hour, int minute) { return width(clock.shortTime(hour, minute)); });
    const int date = widestDateOfYear(clock.now().year, [&](int year, int month, int day) {
        return width(clock.shortDate(year, month, day));
    });
    return livePanelNeeds(time, date);
}

// Formatting takes tenths of a millisecond, and every paint asks for both
// panels: each text is kept for its minute, or its day.
std::string WindowModel::panelText(const ControlDesc& bar, int panel) const
{
    const auto* described = bar.as<StatusBar>();
    if (!described || panel < 0 || panel >= int(described->panels.size()))
        return {};
    const Panel& shown = described->panels[std::size_t(panel)];
    if (shown.style == PanelStyle::Text)
        return std::string(shown.text);
    Clock& clock = system_.clock();
    const LocalTime now = clock.now();
    if (shown.style == PanelStyle::Time) {
        const int minute = now.hour * 60 + now.minute;
        if (std::exchange(timeShown_.first, minute) != minute)
            timeShown_.second = clock.shortTime(now.hour, now.minute);
        return timeShown_.second;
    }
    const int day = (now.year * 100 + now.month) * 100 + now.day;
    if (std::exchange(dateShown_.first, day) != day)
        dateShown_.second = clock.shortDate(now.year, now.month, now.day);
    return dateShown_.second;
}

} // namespace korvello
