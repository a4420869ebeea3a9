#pragma once
// A run of the program inside a test: the real project and runtime, with the
// end of the run counted instead of ending the test's event loop.

#include "forms/Forms.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/LiveWindow.h"
#include "platform/qt/QtWindowSystem.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <memory>

namespace korvello::testing {

class Session {
public:
    Session() : runtime_(forms::kProject, [this] { ++runsEnded; }) {}

    // Once per test program, before any widget.
    static void prepareApplication()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        platform::registerFontSubstitutes();
    }

    platform::WindowRuntime& runtime() { return runtime_; }
    platform::LiveWindow* window(std::string_view form) const { return runtime_.window(form); }

    QWidget* control(std::string_view form, std::string_view name) const
    {
        platform::LiveWindow* live = window(form);
        QWidget* widget = live ? live->controlWidget(name) : nullptr;
        if (!widget)
            qFatal("%s.%s does not exist", std::string(form).c_str(), std::string(name).c_str());
        return widget;
    }

    // The splash window's timer ticking, as the event loop would deliver it.
    void tickSplashTimer()
    {
        QTimer* timer = window("Form2") ? window("Form2")->findChild<QTimer*>("Timer1") : nullptr;
        QVERIFY(timer && timer->isActive());
        QTimerEvent tick(timer->timerId());
        QCoreApplication::sendEvent(timer, &tick);
    }

    // Lets queued work and deferred deletions run: what happens between
    // events.
    static void betweenEvents()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    void click(std::string_view form, std::string_view name)
    {
        QWidget* widget = control(form, name);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // Start, then the splash hand-over: the main window on its welcome panel.
    void startOnMainWindow()
    {
        runtime_.start();
        tickSplashTimer();
        betweenEvents();
    }

    int runsEnded = 0;

private:
    platform::WindowRuntime runtime_;
};

} // namespace korvello::testing
