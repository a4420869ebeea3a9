#include "platform/qt/LiveWindow.h"

#include "model/HitTest.h"
#include "model/Rules.h"
#include "model/Scale.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/Keys.h"
#include "platform/qt/Pictures.h"
#include "platform/qt/x11/X11Window.h"

#include <QCloseEvent>
#include <QInputDevice>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
#include <QtMath>

#include <cmath>

namespace korvello::platform {

namespace {

Qt::WindowFlags flagsFor(const FormDesc& form)
{
    if (form.borderStyle == BorderStyle::None)
        return Qt::Window | Qt::FramelessWindowHint;
    // CustomizeWindowHint drops Qt's default title bar hints, so the bar has only what is added
    // here. The minimize and maximize buttons also need controlBox: a form with minButton but no
    // controlBox gets a bare title.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (form.controlBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form.controlBox && form.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (form.controlBox && form.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// Logical pixels of a device with `ratio` device pixels to one as device
// pixels, every one a logical pixel touches.
QRegion devicePixels(const QRegion& logical, double ratio)
{
    if (ratio == 1)
        return logical;
    QRegion device;
    for (const QRect& rect : logical) {
        const int left = qFloor(rect.left() * ratio);
        const int top = qFloor(rect.top() * ratio);
        device += QRect(left, top, qCeil((rect.right() + 1) * ratio) - left, qCeil((rect.bottom() + 1) * ratio) - top);
    }
    return device;
}

// Device pixels as the logical pixels that hold every one of them.
QRect logicalPixels(const Rect& device, double ratio)
{
    const int left = qFloor(device.left / ratio);
    const int top = qFloor(device.top / ratio);
    return {left, top, qCeil(device.right() / ratio) - left, qCeil(device.bottom() / ratio) - top};
}

// The labels the screen reader reads are those shown and seen.
void collectLabels(const AccessibleNode& node, std::vector<const ControlDesc*>& labels)
{
    if (node.control && node.control->kind() == Kind::Label && node.key == node.control->name)
        labels.push_back(node.control);
    for (const AccessibleNode& child : node.children)
        collectLabels(child, labels);
}

bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

} // namespace

LiveWindow::LiveWindow(const FormDesc& form, bool taskbarEntry, WindowEvents& events)
    : QWidget(nullptr, flagsFor(form)), form_(form), events_(events),
      placement_(*this, form.borderStyle != BorderStyle::None)
{
    installAccessibility();
    accessible_ = std::make_unique<AccessibleBridge>(*this);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(toQString(form.caption));
    // A window without an icon of its own carries the program's: a window
    // manager such as openbox otherwise writes its generic one onto it.
    setWindowIcon(pictureIcon(form.icon.empty() ? std::string_view("MainWindowIcon") : form.icon));
    // The paint list covers every pixel of the client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The window takes the keyboard itself: which control has it is the
    // core's.
    setFocusPolicy(Qt::StrongFocus);
    // Moves without a button held, for the pointer's shape.
    setMouseTracking(true);
    // A fixed single border is not resizable, and neither is no border.
    setFixedSize(pixelsFromTwips(form.clientWidth), pixelsFromTwips(form.clientHeight));
    move(pixelsFromTwips(form.clientLeft), pixelsFromTwips(form.clientTop));
    if (!taskbarEntry)
        x11::skipTaskbar(this);
    if (form.borderStyle != BorderStyle::None && !form.maxButton) {
        x11::refuseResize(this);
        placement_.refuseMaximize();
    }
    built_ = true;
}

// The screen reader's objects go before the widget they answer for.
LiveWindow::~LiveWindow() { accessible_.reset(); }

void LiveWindow::show()
{
    QWidget::show();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void LiveWindow::hide() { QWidget::hide(); }

void LiveWindow::frameExtentsChanged()
{
    if (const auto frame = placement_.lateFrame())
        events_.frameChanged(toMargins(*frame));
}

Margins LiveWindow::frame() { return toMargins(placement_.frameExtents()); }
Point LiveWindow::clientOrigin() { return toPoint(placement_.clientOrigin()); }
void LiveWindow::setOuterLeft(double twips) { placement_.setOuterLeft(twips); }
void LiveWindow::setOuterTop(double twips) { placement_.setOuterTop(twips); }
void LiveWindow::moveOuter(Point topLeft) { placement_.moveOuter(toQPoint(topLeft)); }

int LiveWindow::dpi() { return qRound(96 * devicePixelRatioF()); }

TextMeasure& LiveWindow::measure(int dpi)
{
    auto& made = measures_[dpi];
    if (!made)
        made = std::make_unique<QtMeasure>(dpi / 96.0);
    return *made;
}

void LiveWindow::invalidate(const Rect& area) { update(logicalPixels(area, devicePixelRatioF())); }

void LiveWindow::setCursor(Cursor cursor)
{
    if (cursor == Cursor::Hand)
        QWidget::setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void LiveWindow::setTimer(int timer, int milliseconds)
{
    QTimer*& running = timers_[timer];
    if (!running) {
        running = new QTimer(this);
        running->setObjectName(QStringLiteral("timer %1").arg(timer));
        // A coarse timer may fire up to 5% late: 250 ms on the splash's
        // five seconds.
        running->setTimerType(Qt::PreciseTimer);
        connect(running, &QTimer::timeout, this, [this, timer] { events_.timerDue(timer); });
    }
    if (milliseconds > 0)
        running->start(milliseconds);
    else
        running->stop();
}

void LiveWindow::accessibleChanged(const std::vector<AccessibleChange>& changes) { accessible_->changed(changes); }

// QWidget's show() and hide() both arrive here, so the placement hooks run on either route. They
// run before the visibility changes, and only on a real change: showing a visible window calls
// neither.
void LiveWindow::setVisible(bool visible)
{
    if (visible && !isVisible())
        placement_.beforeShow();
    else if (!visible && isVisible())
        placement_.beforeHide();
    QWidget::setVisible(visible);
}

std::vector<Rect> LiveWindow::labelText(int dpi)
{
    std::vector<const ControlDesc*> labels;
    collectLabels(events_.accessibleTree(), labels);
    const Scale scale(dpi);
    std::vector<Rect> text;
    for (const ControlDesc* label : labels) {
        const Rect outer = rectInForm(form_, *label);
        const QRect inner = pixelRect(clientArea(*label));
        text.push_back(scale.rect({outer.left + inner.x(), outer.top + inner.y(), inner.width(), inner.height()}));
    }
    return text;
}

void LiveWindow::paintEvent(QPaintEvent* event)
{
    const double ratio = devicePixelRatioF();
    const int dpi = this->dpi();
    TextMeasure& measure = this->measure(dpi);
    auto& qtMeasure = static_cast<QtMeasure&>(measure);
    const std::vector<PaintOp>& list = events_.paintList();
    if (dpi != surfaceDpi_ || list != surface_.ops()) {
        surface_.setList(list, labelText(dpi), dpi / 96.0, qtMeasure);
        surfaceDpi_ = dpi;
    }
    QPainter painter(this);
    // The list's pixels are the device's.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    surface_.run(painter, devicePixels(event->region(), ratio), qtMeasure);
}

Point LiveWindow::devicePoint(const QMouseEvent& event) const
{
    const QPointF device = event.position() * devicePixelRatioF();
    return {int(std::floor(device.x())), int(std::floor(device.y()))};
}

// Only the primary button presses; Qt delivers a double-click's second press
// as a double-click event alone, and the core counts double-clicks itself.
void LiveWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool touch = event->device() && event->device()->type() == QInputDevice::DeviceType::TouchScreen;
    events_.pointerDown(devicePoint(*event), double(event->timestamp()), touch ? PointerKind::Touch : PointerKind::Mouse);
}

void LiveWindow::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void LiveWindow::mouseMoveEvent(QMouseEvent* event) { events_.pointerMove(devicePoint(*event)); }

void LiveWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        events_.pointerUp(devicePoint(*event));
}

// The core takes the pointer's shape for an arrow once it has left; the
// window shows one too, so that the pointer's return finds them agreeing.
void LiveWindow::leaveEvent(QEvent*)
{
    unsetCursor();
    events_.pointerLeft();
}

void LiveWindow::focusInEvent(QFocusEvent*) { accessible_->windowFocused(); }

void LiveWindow::focusOutEvent(QFocusEvent*) { events_.keyboardLeft(); }

void LiveWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange && built_)
        events_.lookChanged();
    QWidget::changeEvent(event);
}

// Every key goes to the core, Tab and Shift+Tab too, before Qt would move
// its own focus between widgets; the desktop's repeats of a held key come as
// presses marked as such, and on X11 each with a release marked too, which
// is no key coming up.
bool LiveWindow::event(QEvent* event)
{
    if (event->type() == QEvent::ScreenChangeInternal && built_)
        events_.lookChanged();
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QWidget::event(event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (isModifier(key->key()))
        return QWidget::event(event);
    bool taken = false;
    if (event->type() == QEvent::KeyPress) {
        const bool shift = key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
        taken = events_.keyDown(keyOf(*key), shift, key->isAutoRepeat());
    } else if (!key->isAutoRepeat()) {
        taken = events_.keyUp(keyOf(*key));
    }
    event->setAccepted(taken);
    return true;
}

// What closing means for this window is the core's to decide.
void LiveWindow::closeEvent(QCloseEvent* event)
{
    // An ignored close event leaves the window open until the core hides or destroys it.
    event->ignore();
    events_.closeRequested();
}

} // namespace korvello::platform
