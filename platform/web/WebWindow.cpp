#include "platform/web/WebWindow.h"

#include "model/Paint.h"
#include "model/Scale.h"
#include "model/Scheme.h"
#include "model/Units.h"
#include "platform/web/AccessibleMirror.h"
#include "platform/web/CanvasSurface.h"
#include "platform/web/Page.h"
#include "model/PaintDamage.h"
#include "platform/web/WebWindowSystem.h"

#include <emscripten/eventloop.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace korvello::web {

namespace {

// The classic desktop's highlight, the tab strip's accent.
constexpr Rgb kHighlight{0, 0, 128};

const StatusBar* statusBarOf(const FormDesc& form)
{
    for (const ControlDesc& control : form.controls)
        if (const auto* bar = control.as<StatusBar>())
            return bar;
    return nullptr;
}

std::string timeText(int hour, int minute)
{
    std::array<char, 64> text{};
    page_formatTime(hour, minute, text.data(), int(text.size()));
    return text.data();
}

std::string dateText(int year, int month, int day)
{
    std::array<char, 64> text{};
    page_formatDate(year, month, day, text.data(), int(text.size()));
    return text.data();
}

std::array<int, 7> now()
{
    std::array<int, 7> fields{};
    page_now(fields.data());
    return fields;
}

// What the time and date panels need for the widest time of a day and the
// widest date of this year in the bar's font.
LivePanelNeeds panelNeeds(const StatusBar& bar, TextMeasures& measures)
{
    const char* family = webFamily(bar.font);
    const double pixels = fontPixels(bar.font, 96);
    const auto width = [&](const std::string& text) {
        return static_cast<int>(std::ceil(measures.advance(family, pixels, bar.font.bold, text)));
    };
    const int time = widestTimeOfDay([&](int hour, int minute) { return width(timeText(hour, minute)); });
    const int date = widestDateOfYear(now()[0], [&](int year, int month, int day) {
        return width(dateText(year, month, day));
    });
    return livePanelNeeds(time, date);
}

} // namespace

// A running timer of the window, as the browser's interval.
struct WebWindow::Timer {
    WebWindow& window;
    const ControlDesc& control;
    long interval = 0;

    static void due(void* timer)
    {
        auto* self = static_cast<Timer*>(timer);
        self->window.ticked(self->control);
    }
};

WebWindow::WebWindow(WebWindowSystem& system, int id, const FormDesc& form, WindowEvents& events)
    : system_(system), id_(id), form_(form), events_(events), input_(form, *this, events)
{
    for (const ControlDesc& control : form.controls)
        if (control.kind() == Kind::TabbedContainer)
            currentTabs_[control.name] = 0;
    page_createWindow(id_, std::string(form.name).c_str(), std::string(form.caption).c_str(), framed());
    refit();
    const Scale scale(dpi_);
    clientOrigin_ = {scale.fromTwips(form.clientLeft), scale.fromTwips(form.clientTop)};
    if (const StatusBar* bar = statusBarOf(form)) {
        panelNeeds_ = panelNeeds(*bar, system_.measures());
        armClock();
    }
    system_.opened(*this);
}

WebWindow::~WebWindow()
{
    for (const auto& [name, timer] : timers_)
        emscripten_clear_interval(timer->interval);
    if (clock_)
        emscripten_clear_timeout(clock_);
    system_.closed(*this);
    page_destroyWindow(id_);
}

void WebWindow::show()
{
    shown_ = true;
    place();
    page_showWindow(id_, 1);
    system_.raised(*this);
}

void WebWindow::hide()
{
    shown_ = false;
    minimized_ = false;
    input_.cancelPress();
    framePressed_ = FramePart::Edge;
    dragFrom_.reset();
    page_minimizeWindow(id_, 0);
    page_showWindow(id_, 0);
}

Margins WebWindow::frame()
{
    const Scale scale(dpi_);
    const Margins margins = layoutFrame();
    const Rect outer = outerDevice(dpi_);
    const int left = scale.px(margins.left);
    const int top = scale.px(margins.top);
    return {left, top, outer.width - left - pixelsFromTwips(form_.clientWidth),
            outer.height - top - pixelsFromTwips(form_.clientHeight)};
}

void WebWindow::setOuterLeft(double twips)
{
    clientOrigin_.x = nearestPixel(twips) + frame().left;
    place();
}

void WebWindow::setOuterTop(double twips)
{
    clientOrigin_.y = nearestPixel(twips) + frame().top;
    place();
}

void WebWindow::moveOuter(Point topLeft)
{
    const Margins margins = frame();
    clientOrigin_ = {topLeft.x + margins.left, topLeft.y + margins.top};
    place();
}

void WebWindow::setControlShown(const ControlDesc& control, bool shown) { controlShown_[control.name] = shown; }
void WebWindow::setCurrentTab(const ControlDesc& control, int tab) { currentTabs_[control.name] = tab; }

void WebWindow::setTimerInterval(const ControlDesc& control, int milliseconds)
{
    if (const auto at = timers_.find(control.name); at != timers_.end()) {
        emscripten_clear_interval(at->second->interval);
        timers_.erase(at);
    }
    if (milliseconds <= 0)
        return;
    auto timer = std::make_unique<Timer>(Timer{*this, control});
    timer->interval = emscripten_set_interval(&Timer::due, milliseconds, timer.get());
    timers_[control.name] = std::move(timer);
}

bool WebWindow::visible(std::string_view control) const
{
    const auto at = controlShown_.find(control);
    return at != controlShown_.end() && at->second;
}

int WebWindow::currentTab(std::string_view control) const
{
    const auto at = currentTabs_.find(control);
    return at == currentTabs_.end() ? kNoTab : at->second;
}

Point WebWindow::outerOrigin()
{
    const Margins margins = frame();
    return {clientOrigin_.x - margins.left, clientOrigin_.y - margins.top};
}

int WebWindow::outerWidth() const
{
    const Margins margins = layoutFrame();
    return margins.left + pixelsFromTwips(form_.clientWidth) + margins.right;
}

int WebWindow::outerHeight() const
{
    const Margins margins = layoutFrame();
    return margins.top + pixelsFromTwips(form_.clientHeight) + margins.bottom;
}

Rect WebWindow::outerDevice(int dpi) const
{
    const Scale scale(dpi);
    return {0, 0, scale.px(outerWidth()), scale.px(outerHeight())};
}

Point WebWindow::frameLogical(Point page)
{
    const Point outer = outerOrigin();
    const Scale scale(dpi_);
    return {scale.logicalAt(page.x - outer.x), scale.logicalAt(page.y - outer.y)};
}

bool WebWindow::refit()
{
    const Rect viewport = system_.viewport();
    const int dpi = fittingDpi(
        system_.monitorDpi(),
        [&](int candidate) {
            const Rect outer = outerDevice(candidate);
            return outer.width <= viewport.width && outer.height <= viewport.height;
        },
        1);
    if (dpi == dpi_)
        return false;
    // The window keeps its middle where it was until the core places it.
    const Rect before = outerDevice(dpi_);
    const Rect after = outerDevice(dpi);
    const Point outer = outerOrigin();
    dpi_ = dpi;
    const Margins margins = frame();
    clientOrigin_ = {outer.x + (before.width - after.width) / 2 + margins.left,
                     outer.y + (before.height - after.height) / 2 + margins.top};
    forgetPainted();
    return true;
}

void WebWindow::place()
{
    if (!shown_)
        return;
    const Scale scale(dpi_);
    const Margins margins = layoutFrame();
    const Point outer = outerOrigin();
    const Rect size = outerDevice(dpi_);
    page_placeWindow(id_, outer.x, outer.y, scale.px(margins.left), scale.px(margins.top),
                     scale.px(pixelsFromTwips(form_.clientWidth)), scale.px(pixelsFromTwips(form_.clientHeight)),
                     size.width, size.height, dpi_);
}

bool WebWindow::paint()
{
    if (!shown_)
        return false;
    const int dpi = dpi_;
    if (dpi != paintedDpi_) {
        forgetPainted();
        paintedDpi_ = dpi;
    }
    if (framed())
        repaintFrame(dpi);
    const PaintState state{
        .states = *this,
        .dpi = dpi,
        .scheme = kClassicScheme,
        .highlight = kHighlight,
        .focused = input_.focused(),
        .pressed = input_.pressed(),
        .panelText = [this](const ControlDesc& bar, int panel) { return panelText(bar, panel); },
        .panelNeeds = panelNeeds_,
        .lines = &system_.lines(),
    };
    CanvasMeasure measure(dpi, system_.measures());
    repaintClient(paintWindow(form_, state, measure), dpi);
    return clientWhole_;
}

void WebWindow::mirrorTree()
{
    if (!shown_)
        return;
    AccessibleNode tree = accessibleTree(
        form_, {.states = *this,
                .focused = input_.focused(),
                .panelText = [this](const ControlDesc& bar, int panel) { return panelText(bar, panel); },
                .panelNeeds = panelNeeds_});
    mirror(id_, mirroredOnce_ ? &mirrored_ : nullptr, tree);
    mirrored_ = std::move(tree);
    mirroredOnce_ = true;
}

void WebWindow::fontArrived()
{
    if (const StatusBar* bar = statusBarOf(form_))
        panelNeeds_ = panelNeeds(*bar, system_.measures());
    forgetPainted();
}

void WebWindow::forgetPainted()
{
    clientWhole_ = false;
    frameWhole_ = false;
}

void WebWindow::repaintFrame(int dpi)
{
    std::vector<PaintOp> ops = paintFrame(form_.caption, outerWidth(), outerHeight(), dpi, framePressed_);
    if (frameWhole_ && ops == framePainted_)
        return;
    page_beginPaint(id_, 1);
    runPaintList(ops, dpi, system_.pictures(), system_.measures());
    const Rect icon = Scale(dpi).rect(frameIconRect());
    frameWhole_ = page_icon(icon.left, icon.top, icon.width) != 0;
    framePainted_ = std::move(ops);
}

void WebWindow::repaintClient(std::vector<PaintOp> ops, int dpi)
{
    if (!clientWhole_) {
        page_beginPaint(id_, 0);
        runPaintList(ops, dpi, system_.pictures(), system_.measures());
    } else if (const std::vector<Rect> changed = changedAreas(
                   clientPainted_, ops, [&](const PaintOp& op) { return reach(op, dpi, system_.measures()); });
               !changed.empty()) {
        page_beginPaint(id_, 0);
        for (const Rect& area : changed)
            runPaintList(opsWithin(ops, area), dpi, system_.pictures(), system_.measures());
    }
    clientWhole_ = std::all_of(ops.begin(), ops.end(), [this](const PaintOp& op) {
        const auto* picture = std::get_if<PictureOp>(&op);
        return !picture || system_.pictures().settled(picture->picture);
    });
    clientPainted_ = std::move(ops);
}

void WebWindow::pointerDown(Point client, bool secondOfDouble)
{
    if (!shown_)
        return;
    system_.raised(*this);
    const Scale scale(dpi_);
    input_.pointerDown({scale.logicalAt(client.x), scale.logicalAt(client.y)}, secondOfDouble);
}

void WebWindow::pointerUp(Point client)
{
    const Scale scale(dpi_);
    if (shown_)
        input_.pointerUp({scale.logicalAt(client.x), scale.logicalAt(client.y)});
    else
        input_.cancelPress();
}

bool WebWindow::key(Key key, bool shift, bool autoRepeat) { return input_.key(key, shift, autoRepeat); }

void WebWindow::framePointerDown(Point page)
{
    system_.raised(*this);
    const Point outer = outerOrigin();
    const FramePart part = framePartAt(outerWidth(), frameLogical(page));
    if (part == FramePart::TitleBar)
        dragFrom_ = Point{page.x - outer.x, page.y - outer.y};
    else if (part != FramePart::Edge)
        framePressed_ = part;
}

void WebWindow::framePointerMove(Point page)
{
    if (dragFrom_)
        moveOuter({page.x - dragFrom_->x, page.y - dragFrom_->y});
}

void WebWindow::framePointerUp(Point page)
{
    dragFrom_.reset();
    const FramePart pressed = std::exchange(framePressed_, FramePart::Edge);
    if (pressed == FramePart::Edge || framePartAt(outerWidth(), frameLogical(page)) != pressed)
        return;
    if (pressed == FramePart::CloseBox)
        return events_.closeRequested();
    minimized_ = true;
    input_.cancelPress();
    page_minimizeWindow(id_, 1);
}

void WebWindow::restore()
{
    minimized_ = false;
    page_minimizeWindow(id_, 0);
    system_.raised(*this);
}

void WebWindow::pressMirrored(std::string_view key)
{
    const AccessibleNode* node = findAccessible(mirrored_, key);
    if (!node || !node->control)
        return;
    if (node->action == AccessibleAction::Press)
        events_.clicked(*node->control);
    else if (node->action == AccessibleAction::Switch)
        events_.tabChosen(*node->control, node->tab);
}

void WebWindow::ticked(const ControlDesc& timer)
{
    system_.dispatch([this, &timer] { events_.ticked(timer); });
}

void WebWindow::clockDue()
{
    clock_ = 0;
    armClock();
    system_.repaint();
}

// The time and date panels are written again at each minute's start.
void WebWindow::armClock()
{
    const std::array<int, 7> fields = now();
    clock_ = emscripten_set_timeout(
        [](void* window) { static_cast<WebWindow*>(window)->clockDue(); },
        millisecondsToNextMinute(fields[5], fields[6]), this);
}

std::string WebWindow::panelText(const ControlDesc& bar, int panel) const
{
    const Panel& shown = bar.as<StatusBar>()->panels[std::size_t(panel)];
    if (shown.style == PanelStyle::Text)
        return std::string(shown.text);
    const std::array<int, 7> fields = now();
    if (shown.style == PanelStyle::Time) {
        const int minute = fields[3] * 60 + fields[4];
        if (std::exchange(timeShown_.first, minute) != minute)
            timeShown_.second = timeText(fields[3], fields[4]);
        return timeShown_.second;
    }
    const int day = (fields[0] * 100 + fields[1]) * 100 + fields[2];
    if (std::exchange(dateShown_.first, day) != day)
        dateShown_.second = dateText(fields[0], fields[1], fields[2]);
    return dateShown_.second;
}

} // namespace korvello::web
