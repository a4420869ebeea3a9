/*
 * Joins the core to Qt's application object: windows, monitors, colours and click limits are
 * answered on request, while screen changes and native X events are passed the other way as they
 * arrive. Live windows belong to whoever asked for them; the list kept here only watches them, so
 * that the event filter can match a native event to its window. Screen signals end in one notice
 * to the core, which then asks for the monitors again if it needs them.
 */
#include "platform/qt/QtWindowSystem.h"

#include "platform/qt/Colours.h"
#include "platform/qt/LiveWindow.h"
#include "platform/qt/x11/X11Window.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyleHints>

#include <algorithm>

namespace korvello::platform {

QtWindowSystem::QtWindowSystem()
{
    // The application object must exist before this one is built and outlive it, as the destructor
    // goes back to it to remove the filter.
    QCoreApplication::instance()->installNativeEventFilter(this);
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watchScreen(screen);
        screensChanged();
    });
    // Qt lists the monitors anew only after telling of one removed, or of
    // another made primary: the windows are kept once it has.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] {
        QMetaObject::invokeMethod(this, &QtWindowSystem::screensChanged, Qt::QueuedConnection);
    });
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] {
        QMetaObject::invokeMethod(this, &QtWindowSystem::screensChanged, Qt::QueuedConnection);
    });
}

QtWindowSystem::~QtWindowSystem() { QCoreApplication::instance()->removeNativeEventFilter(this); }

void QtWindowSystem::watchScreen(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &QtWindowSystem::screensChanged);
}

void QtWindowSystem::screensChanged()
{
    // Null until reportDesktopTo() is called; screen changes before then are dropped.
    if (desktop_)
        desktop_->screensChanged();
}

std::unique_ptr<NativeWindow> QtWindowSystem::create(const FormDesc& form, bool taskbarEntry, WindowEvents& events)
{
    // A QPointer turns null when its window is destroyed, so the dead entries are swept here, or
    // the list would grow with each window opened.
    std::erase_if(windows_, [](const QPointer<LiveWindow>& window) { return window.isNull(); });
    auto window = std::make_unique<LiveWindow>(form, taskbarEntry, events);
    windows_.emplace_back(window.get());
    return window;
}

std::vector<Monitor> QtWindowSystem::monitors() const
{
    const auto rect = [](const QRect& pixels) { return Rect{pixels.x(), pixels.y(), pixels.width(), pixels.height()}; };
    std::vector<Monitor> monitors;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens())
        monitors.push_back({rect(screen->geometry()), rect(screen->availableGeometry()), screen == primary});
    return monitors;
}

DesktopColours QtWindowSystem::colours() const
{
    const QPalette palette = QGuiApplication::palette();
    const auto rgb = [&palette](QPalette::ColorRole role) { return toRgb(palette.color(role)); };
    return {.scheme = desktopScheme(),
            .highlight = rgb(QPalette::Highlight),
            .edges = {rgb(QPalette::Dark), rgb(QPalette::Light), rgb(QPalette::Shadow), rgb(QPalette::Midlight),
                      rgb(QPalette::WindowText)}};
}

DoubleClickLimits QtWindowSystem::doubleClickLimits(PointerKind kind) const
{
    const QStyleHints* hints = QGuiApplication::styleHints();
    return {double(hints->mouseDoubleClickInterval()),
            kind == PointerKind::Touch ? hints->touchDoubleTapDistance() : hints->mouseDoubleClickDistance()};
}

void QtWindowSystem::betweenEvents(std::function<void()> task)
{
    // Queued, the task waits for the event loop even when posted from this thread, and is dropped
    // if this object is destroyed first.
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

bool QtWindowSystem::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // Only under this type name does `message` point to an xcb event; under another platform's it
    // must not be read as one.
    if (eventType != "xcb_generic_event_t")
        return false;
    for (const QPointer<LiveWindow>& live : windows_) {
        if (!live)
            continue;
        if (x11::frameExtentsChanged(message, live)) {
            live->frameExtentsChanged();
        } else if (x11::destroyed(message, live)) {
            live->destroyedOutside();
            // The walk stops here because the handler's callees could reach create(), which alters
            // windows_.
            break;
        }
    }
    // False even for an event handled above, so that Qt still processes it.
    return false;
}

} // namespace korvello::platform
