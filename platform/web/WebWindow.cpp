/*
 * Draws one window of the core on the page and passes its timers and frame clicks back to the
 * core. The position is kept as the client area's corner in device pixels; outer positions are
 * worked out from it with the margins at dpi_, so the two must belong to the same scale. Calls to
 * invalidate and arrived only record what is stale, and the system later has paint and mirrorTree
 * bring the canvas and the accessible tree up to date. Showing, hiding, minimizing and raising
 * also tell the system, which works out anew which window has the keyboard.
 */
#include "platform/web/WebWindow.h"

#include "model/PaintDamage.h"
#include "model/Scale.h"
#include "model/Units.h"
#include "platform/web/AccessibleMirror.h"
#include "platform/web/CanvasSurface.h"
#include "platform/web/Page.h"
#include "platform/web/WebWindowSystem.h"

#include <emscripten/eventloop.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace korvello::web {

namespace {

// A browser interval's payload: the window's number and the core's timer
// number in one word, so a tick for a window gone finds nothing.
void* timerPayload(int window, int timer) { return reinterpret_cast<void*>(std::intptr_t(window) << 16 | timer); }

void timerDue(void* payload)
{
    const auto word = reinterpret_cast<std::intptr_t>(payload);
    // Undoes timerPayload: window 3 with timer 2 travels as 0x30002. A timer number must fit in
    // the low 16 bits, or it would run into the window's.
    pageWindowSystem().timerDue(int(word >> 16), int(word & 0xffff));
}

} // namespace

WebWindow::WebWindow(WebWindowSystem& system, int id, const FormDesc& form, WindowEvents& events)
    : system_(system), id_(id), form_(form), events_(events)
{
    page_createWindow(id_, std::string(form.name).c_str(), std::string(form.caption).c_str(), framed());
    // Settles dpi_ first, because the origin below is scaled by it; that origin then replaces the
    // one refit worked out.
    refit();
    const Scale scale(dpi_);
    clientOrigin_ = {scale.fromTwips(form.clientLeft), scale.fromTwips(form.clientTop)};
    system_.opened(*this);
}

WebWindow::~WebWindow()
{
    for (const auto& [timer, interval] : timers_)
        emscripten_clear_interval(interval);
    system_.closed(*this);
    page_destroyWindow(id_);
}

void WebWindow::show()
{
    // Set before place, which does nothing for a hidden window.
    shown_ = true;
    focusStale_ = true;
    place();
    page_showWindow(id_, 1);
    system_.raised(*this);
}

void WebWindow::hide()
{
    // Cleared before the system looks for the keyboard's window, so that this one is passed over.
    // The held box and the drag are dropped too, so a later pointer move or release does nothing.
    shown_ = false;
    minimized_ = false;
    framePressed_ = FramePart::Edge;
    dragFrom_.reset();
    page_minimizeWindow(id_, 0);
    page_showWindow(id_, 0);
    system_.keyboardMayHaveMoved();
}

Margins WebWindow::frame()
{
    const Scale scale(dpi_);
    const Margins margins = layoutFrame();
    const Rect outer = outerDevice(dpi_);
    const int left = scale.px(margins.left);
    const int top = scale.px(margins.top);
    // The right and bottom margins are what remains of the scaled outer size. With side margins of
    // 4 and a client 200 wide, 144 dpi gives an outer width of 312 and a left margin of 6, so the
    // right one is 312 - 6 - 200 = 106.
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

TextMeasure& WebWindow::measure(int dpi) { return system_.measureAt(dpi); }

void WebWindow::setCursor(Cursor cursor) { page_setCursor(id_, cursor == Cursor::Hand); }

void WebWindow::setTimer(int timer, int milliseconds)
{
    // A running timer is stopped before it is set anew, so a number has one interval at most; zero
    // or less leaves it stopped.
    if (const auto at = timers_.find(timer); at != timers_.end()) {
        emscripten_clear_interval(at->second);
        timers_.erase(at);
        intervals_.erase(timer);
    }
    if (milliseconds <= 0)
        return;
    timers_[timer] = emscripten_set_interval(&timerDue, milliseconds, timerPayload(id_, timer));
    intervals_[timer] = milliseconds;
}

int WebWindow::timer(int timer) const
{
    const auto at = intervals_.find(timer);
    return at == intervals_.end() ? 0 : at->second;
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

Rect WebWindow::clientDevice() const
{
    const Scale scale(dpi_);
    return {0, 0, scale.fromTwips(form_.clientWidth), scale.fromTwips(form_.clientHeight)};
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
    // Read while dpi_ is still the old scale, whereas the margins below need the new one. A window
    // 300 wide at 50 that shrinks to 200 goes to 50 + (300 - 200) / 2 = 100, its middle still at
    // 200.
    const Point outer = outerOrigin();
    dpi_ = dpi;
    const Margins margins = frame();
    clientOrigin_ = {outer.x + (before.width - after.width) / 2 + margins.left,
                     outer.y + (before.height - after.height) / 2 + margins.top};
    // Sizing a canvas clears it.
    clientPainted_ = false;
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
    const Rect client = clientDevice();
    page_placeWindow(id_, outer.x, outer.y, scale.px(margins.left), scale.px(margins.top), client.width,
                     client.height, size.width, size.height, dpi_);
}

bool WebWindow::paint()
{
    if (!shown_)
        return false;
    if (framed())
        repaintFrame();
    repaintClient();
    // Only the client area counts: a frame still without its icon does not hold this back.
    return clientPainted_ && !clientLacking_;
}

void WebWindow::arrived()
{
    if (clientLacking_)
        damage_.push_back(clientDevice());
    // Marked even if the icon was drawn before, so the next repaintFrame runs on an unchanged list
    // too.
    frameLacking_ = frameLacking_ || framed();
}

void WebWindow::repaintFrame()
{
    std::vector<PaintOp> ops = paintFrame(form_.caption, outerWidth(), outerHeight(), dpi_, framePressed_);
    if (!frameLacking_ && frameDpi_ == dpi_ && ops == framePainted_)
        return;
    page_beginPaint(id_, 1);
    runPaintList(ops, dpi_, system_.pictures(), system_.measures());
    const Rect icon = Scale(dpi_).rect(frameIconRect());
    // While the page has no icon to draw, the frame stays lacking and each later paint tries
    // again.
    frameLacking_ = page_icon(icon.left, icon.top, icon.width) == 0;
    frameDpi_ = dpi_;
    framePainted_ = std::move(ops);
}

// A canvas cleared by its sizing is painted whole; an area the core
// invalidated whole needs no other painted beside it.
void WebWindow::repaintClient()
{
    const Rect whole = clientDevice();
    if (!clientPainted_)
        damage_ = {whole};
    if (damage_.empty())
        return;
    if (std::find(damage_.begin(), damage_.end(), whole) != damage_.end())
        damage_ = {whole};
    const std::vector<PaintOp>& ops = events_.paintList();
    page_beginPaint(id_, 0);
    // The areas are taken out before painting, so one invalidated meanwhile is kept for the next
    // paint.
    for (const Rect& area : std::exchange(damage_, {})) {
        if (area == whole)
            runPaintList(ops, dpi_, system_.pictures(), system_.measures());
        else
            runPaintList(opsWithin(ops, area), dpi_, system_.pictures(), system_.measures());
    }
    clientPainted_ = true;
    // Looks through the whole list, not just the areas painted now, since a picture elsewhere may
    // still be missing. A refused picture is settled and so not waited for.
    clientLacking_ = std::any_of(ops.begin(), ops.end(), [this](const PaintOp& op) {
        const auto* picture = std::get_if<PictureOp>(&op);
        return picture && !system_.pictures().settled(picture->picture);
    });
}

// Before the first mirror the changes are nothing to follow: it is made of
// the whole tree as it is then.
void WebWindow::accessibleChanged(const std::vector<AccessibleChange>& changes)
{
    if (mirroredOnce_)
        mirrorChanges(id_, events_.accessibleTree(), changes);
}

void WebWindow::mirrorTree()
{
    if (!shown_)
        return;
    // The first call makes the whole mirror; later ones only move the focus, and only when the
    // keyboard has come since.
    if (!std::exchange(mirroredOnce_, true))
        mirrorWhole(id_, events_.accessibleTree());
    else if (focusStale_)
        mirrorFocus(id_, events_.accessibleTree());
    focusStale_ = false;
}

void WebWindow::framePointerDown(Point page)
{
    system_.raised(*this);
    const Point outer = outerOrigin();
    const FramePart part = framePartAt(outerWidth(), frameLogical(page));
    // Keeps where in the frame the pointer took hold: pressed at 130 on a frame at 100 gives 30,
    // so a move to 180 puts the frame at 150.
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
    // Edge stands for no box held. A box acts only when the pointer is released on the one it was
    // pressed on.
    if (pressed == FramePart::Edge || framePartAt(outerWidth(), frameLogical(page)) != pressed)
        return;
    if (pressed == FramePart::CloseBox)
        return events_.closeRequested();
    // Set before keyboardMayHaveMoved, which passes over minimized windows; restore clears it
    // before raised for the same reason.
    minimized_ = true;
    events_.pointerCancel();
    page_minimizeWindow(id_, 1);
    system_.keyboardMayHaveMoved();
}

void WebWindow::restore()
{
    minimized_ = false;
    page_minimizeWindow(id_, 0);
    system_.raised(*this);
}

} // namespace korvello::web
