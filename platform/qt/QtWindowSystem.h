#pragma once
// The Qt binding's window system: it builds live windows for the core,
// tells it the monitors (each screen whole and its work area), the clock,
// the desktop's colours and double-click limits, runs its tasks between
// events, and passes on what the X server says of the windows, and the
// screens changing.

#include "flow/Binding.h"
#include "platform/qt/QtClock.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QScreen;

namespace korvello::platform {

class LiveWindow;

class QtWindowSystem final : public QObject, public QAbstractNativeEventFilter, public WindowSystem {
public:
    QtWindowSystem();
    ~QtWindowSystem() override;
    QtWindowSystem(const QtWindowSystem&) = delete;
    QtWindowSystem& operator=(const QtWindowSystem&) = delete;

    std::unique_ptr<NativeWindow> create(const FormDesc& form, bool taskbarEntry, WindowEvents& events) override;
    std::vector<Monitor> monitors() const override;
    void betweenEvents(std::function<void()> task) override;
    void reportDesktopTo(DesktopEvents* events) override { desktop_ = events; }
    Clock& clock() override { return clock_; }
    // The application's palette, read as each window is drawn, so that a
    // change of scheme shows at once.
    DesktopColours colours() const override;
    // Qt's style hints: the interval, and the distance in logical pixels,
    // which are the layout's.
    DoubleClickLimits doubleClickLimits(PointerKind kind) const override;

    // X events Qt does not act on: a frame set after mapping, a window
    // destroyed by another client.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void watchScreen(QScreen* screen);
    void screensChanged();

    std::vector<QPointer<LiveWindow>> windows_;
    DesktopEvents* desktop_ = nullptr;
    QtClock clock_;
};

} // namespace korvello::platform
