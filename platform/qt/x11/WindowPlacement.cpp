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

std::optional<QMargins> WindowPlacement::lateFrame()
{
    if (!std::exchange(frameLate_, false))
        return std::nullopt;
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
    if (!keptClient_)
        return;
    x11::moveClient(&window_, *keptClient_);
    x11::setUserStates(&window_, keptStates_);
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
    else if (onX11())
        // Qt's move() of a shown framed window places its frame, not its
        // client: the window would land a frame's width off.
        x11::moveClient(&window_, client);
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
