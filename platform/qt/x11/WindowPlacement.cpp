#include "platform/qt/x11/WindowPlacement.h"

#include "model/Units.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace korvello::platform {

namespace {

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

} // namespace

WindowPlacement::WindowPlacement(QWidget& window, bool framed)
    : window_(window), framed_(framed)
{
}

QMargins WindowPlacement::frameExtents()
{
    if (!frame_) {
        if (!framed_) {
            frame_ = QMargins();
        } else if (onX11()) {
            const auto asked = x11::requestFrameExtents(&window_);
            frameLate_ = !asked;
            frame_ = asked.value_or(QMargins());
        } else {
            window_.winId();
            frame_ = window_.windowHandle()->frameMargins();
        }
    }
    return *frame_;
}

// Qt places the client area once the native window exists, so the frame's
// left and top extents are added.
void WindowPlacement::setOuterLeft(double twips)
{
    window_.winId();
    window_.move(nearestPixel(twips) + frameExtents().left(), window_.geometry().y());
}

void WindowPlacement::setOuterTop(double twips)
{
    window_.winId();
    window_.move(window_.geometry().x(), nearestPixel(twips) + frameExtents().top());
}

// The core places the window again once it has the frame, by its client:
// the manager reads that request by the client too.
std::optional<QMargins> WindowPlacement::lateFrame()
{
    if (!std::exchange(frameLate_, false))
        return std::nullopt;
    if (cornerAsked_)
        x11::placeByClient(&window_);
    frame_ = x11::frameExtents(&window_);
    return frame_;
}

// A hidden window is withdrawn: its manager lets it go, and the X server
// says it stands wherever the manager left it (mutter, metacity and marco:
// at its frame's corner, a title bar higher than its client stood). Its size
// hints ask for a place the user gave with static gravity, so a manager maps
// it where its client then stands: it is put back there before it is shown.
// The manager also forgets the states the user chose for the window.
void WindowPlacement::beforeHide()
{
    keptClient_ = onX11() ? x11::clientOrigin(&window_) : window_.geometry().topLeft();
    keptStates_ = x11::userStates(&window_);
}

void WindowPlacement::beforeShow()
{
    if (frameLate_)
        askForFrameCorner();
    else if (std::exchange(cornerAsked_, false))
        // Qt writes the gravity of its position policy each time it maps the
        // window, and a resize turns it back to the client's (static); the
        // size is the same and the window unmapped, so nothing is seen. Done
        // no earlier: on a mapped window Qt's resize would also ask for its
        // own idea of the place, which may lag the manager's or be a device
        // pixel off at a fractional scale.
        window_.windowHandle()->resize(window_.windowHandle()->size());
    if (!keptClient_)
        return;
    x11::moveClient(&window_, *keptClient_);
    x11::setUserStates(&window_, keptStates_);
}

// The frame is not known yet, so the outer frame's corner the core asked
// for is where the client stands now. Qt's frame position asks the manager
// for the frame's corner there: Qt writes north-west gravity into the size
// hints when it maps the window, and the manager puts its frame's corner,
// and so the title bar, at that place rather than a title bar's height
// above it. The place is the widget's own: Qt keeps the gravity only if the
// widget's place, which it applies at the show, is the one it already has.
void WindowPlacement::askForFrameCorner()
{
    window_.windowHandle()->setFramePosition(window_.geometry().topLeft());
    cornerAsked_ = true;
}

QPoint WindowPlacement::clientOrigin() const
{
    return window_.isVisible() || !keptClient_ ? window_.geometry().topLeft() : *keptClient_;
}

void WindowPlacement::moveOuter(QPoint topLeft)
{
    const QMargins frame = frame_.value_or(QMargins());
    const QPoint client = topLeft + QPoint(frame.left(), frame.top());
    if (!window_.isVisible() && keptClient_)
        keptClient_ = client;
    else if (onX11()) {
        // Qt's move() of a shown framed window places its frame, not its
        // client: the window would land a frame's width off. A request for
        // the place the client has already is left out: fluxbox would still
        // move the window, by its border's width.
        if (x11::clientOrigin(&window_) != client)
            x11::moveClient(&window_, client);
    }
    else
        window_.move(client);
}

// A fixed-size window that a manager maximizes anyway (fluxbox does on
// request, weston when asked through Qt's own title bar) asks at once to be
// normal again. On Wayland the compositor may configure the maximized size
// before it reads that, and a surface that does not fill the size is a
// protocol error, which ends the program: the window there gives up its
// fixed size from the request until the compositor reports it normal.
void WindowPlacement::refuseMaximize()
{
    window_.winId();
    QWindow* handle = window_.windowHandle();
    handle->installEventFilter(this);
    connect(handle, &QWindow::windowStateChanged, this, [this, handle](Qt::WindowState state) {
        if (!(state & Qt::WindowMaximized))
            return;
        if (!onX11() && !fixedSize_) {
            fixedSize_ = window_.minimumSize();
            window_.setMinimumSize(0, 0);
            window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        // Asked after the report in hand is acted on: Qt on Wayland sends
        // nothing for a state it has not applied yet.
        QMetaObject::invokeMethod(
            handle, [handle] { handle->setWindowStates(handle->windowStates() & ~Qt::WindowMaximized); },
            Qt::QueuedConnection);
    });
}

// The window system's own reports of the window's state: the fixed size
// comes back once the compositor has given back a maximize it granted, not
// on a report of an earlier state that crosses the request.
bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (!fixedSize_ || event->type() != QEvent::WindowStateChange || !event->spontaneous())
        return false;
    if (static_cast<QWindow*>(watched)->windowStates() & Qt::WindowMaximized)
        maximizeGranted_ = true;
    else if (std::exchange(maximizeGranted_, false))
        window_.setFixedSize(*std::exchange(fixedSize_, std::nullopt));
    return false;
}

} // namespace korvello::platform
