#include "platform/qt/QtWindowSystem.h"

#include "model/Rules.h"
#include "model/Units.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/LiveWindow.h"

#include "platform/x11/X11Window.h"

#include <QGuiApplication>
#include <QScreen>

namespace korvello::platform {

WindowRuntime::WindowRuntime(const Project& project, std::function<void()> runEnded)
    : project_(project), runEnded_(std::move(runEnded))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::geometryChanged, this, &WindowRuntime::screenResized);
}

WindowRuntime::~WindowRuntime()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
    for (auto& [name, window] : windows_)
        delete window.data();
}

void WindowRuntime::start() { show(project_.startupForm); }

LiveWindow* WindowRuntime::window(std::string_view form) const
{
    const auto at = windows_.find(form);
    return at == windows_.end() ? nullptr : at->second.data();
}

void WindowRuntime::show(std::string_view form)
{
    LiveWindow* live = window(form);
    if (!live) {
        const FormDesc* description = findForm(project_, form);
        if (!description)
            return;
        live = new LiveWindow(*description, *this, [this, name = description->name] { closeRequested(name); });
        windows_[description->name] = live;
        if (description->load)
            description->load(*this);
        live->focusFirstControl();
    }
    live->show();
    live->activateWindow();
}

void WindowRuntime::setFormVisible(std::string_view form, bool visible)
{
    if (visible)
        show(form);
    else if (LiveWindow* live = window(form))
        live->hide();
}

void WindowRuntime::destroy(std::string_view form)
{
    LiveWindow* live = window(form);
    if (!live)
        return;
    windows_.erase(form);
    // The handler that asked may belong to this very window: the widgets go
    // once control is back in the event loop, and no tick comes before that.
    live->stopTimers();
    live->hide();
    live->deleteLater();
    QMetaObject::invokeMethod(this, &WindowRuntime::endIfNoWindowLeft, Qt::QueuedConnection);
}

void WindowRuntime::closeRequested(std::string_view form)
{
    const FormDesc* description = findForm(project_, form);
    if (description && description->close)
        description->close(*this);
    else
        destroy(form);
}

// Another X client destroyed the window: the user's close, without the
// question. A window whose close the flow has no step for (the main window,
// the splash) takes the run with it: the sponsorship page's "OK" cannot bring
// back a main window that is gone.
void WindowRuntime::destroyedOutside(std::string_view form)
{
    const FormDesc* description = findForm(project_, form);
    if (description && description->close) {
        description->close(*this);
        return;
    }
    std::vector<std::string_view> names;
    for (const auto& [name, window] : windows_)
        names.push_back(name);
    for (const std::string_view name : names)
        destroy(name);
}

bool WindowRuntime::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    for (const auto& [name, live] : windows_) {
        if (!live)
            continue;
        if (x11::frameExtentsChanged(message, live)) {
            live->placement().frameExtentsChanged();
        } else if (x11::destroyed(message, live)) {
            // After this event: the runtime's windows change under the loop.
            QMetaObject::invokeMethod(this, [this, form = name] { destroyedOutside(form); }, Qt::QueuedConnection);
            break;
        }
    }
    return false;
}

void WindowRuntime::screenResized()
{
    for (const auto& [name, live] : windows_)
        if (live)
            live->placement().screenResized();
}

void WindowRuntime::endIfNoWindowLeft()
{
    if (windows_.empty() && runEnded_)
        runEnded_();
}

SizeTwips WindowRuntime::outerSize(std::string_view form) const
{
    LiveWindow* live = window(form);
    if (!live)
        return {0, 0};
    const QMargins frame = live->placement().frameExtents();
    return {double((live->width() + frame.left() + frame.right()) * kTwipsPerPixel),
            double((live->height() + frame.top() + frame.bottom()) * kTwipsPerPixel)};
}

void WindowRuntime::setLeft(std::string_view form, double twips)
{
    if (LiveWindow* live = window(form))
        live->placement().setOuterLeft(twips);
}

void WindowRuntime::setTop(std::string_view form, double twips)
{
    if (LiveWindow* live = window(form))
        live->placement().setOuterTop(twips);
}

SizeTwips WindowRuntime::screenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize();
    return {double(size.width() * kTwipsPerPixel), double(size.height() * kTwipsPerPixel)};
}

void WindowRuntime::setControlVisible(std::string_view form, std::string_view control, bool visible)
{
    if (LiveWindow* live = window(form))
        live->setControlVisible(control, visible);
}

void WindowRuntime::setCurrentTab(std::string_view form, std::string_view control, int tab)
{
    if (LiveWindow* live = window(form))
        live->setCurrentTab(control, tab);
}

void WindowRuntime::setTimerInterval(std::string_view form, std::string_view control, int milliseconds)
{
    if (LiveWindow* live = window(form))
        live->setTimerInterval(control, milliseconds);
}

} // namespace korvello::platform
