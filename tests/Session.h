#pragma once
// A run of the program inside a test: the real project, the core's window
// rules and the Qt binding, with the end of the run counted instead of
// ending the test's event loop.

#include "flow/Windows.h"
#include "forms/Forms.h"
#include "model/Rules.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/LiveWindow.h"
#include "platform/qt/QtWindowSystem.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <string>

namespace korvello::testing {

class Session {
public:
    Session() : windows_(forms::kProject, system_, [this] { ++runsEnded; }) {}

    // Once per test program, before any widget.
    static void prepareApplication()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        platform::registerFontSubstitutes();
    }

    WindowSet& runtime() { return windows_; }
    platform::LiveWindow* window(std::string_view form) const
    {
        return static_cast<platform::LiveWindow*>(windows_.native(form));
    }

    QWidget* control(std::string_view form, std::string_view name) const
    {
        platform::LiveWindow* live = window(form);
        QWidget* widget = live ? live->controlWidget(name) : nullptr;
        if (!widget)
            qFatal("%s.%s does not exist", std::string(form).c_str(), std::string(name).c_str());
        return widget;
    }

    // The core's state of a control: its own Visible, a tabbed container's
    // current tab.
    bool ownVisible(std::string_view form, std::string_view name) const
    {
        return windows_.states(form) && windows_.states(form)->visible(name);
    }
    int currentTab(std::string_view form, std::string_view name) const
    {
        return windows_.states(form) ? windows_.states(form)->currentTab(name) : kNoTab;
    }
    // The user choosing a tab without the mouse: the arrow keys, a screen
    // reader.
    void chooseTab(std::string_view form, std::string_view name, int tab)
    {
        const FormDesc* description = findForm(forms::kProject, form);
        const ControlDesc* control = description ? findControl(*description, name) : nullptr;
        if (!control || !windows_.events(form))
            qFatal("%s.%s does not exist", std::string(form).c_str(), std::string(name).c_str());
        windows_.events(form)->tabChosen(*control, tab);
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
        windows_.start();
        tickSplashTimer();
        betweenEvents();
    }

    int runsEnded = 0;

private:
    platform::QtWindowSystem system_;
    WindowSet windows_;
};

} // namespace korvello::testing
