#pragma once
// A run of the program inside a test: the real project, the core's window
// model and the Qt binding, with the end of the run counted instead of
// ending the test's event loop. The user acts as on screen: presses and
// releases through the window where a control or tab is drawn, keys to the
// window; what a window shows is read from the core's model of it, its
// paint list and its pixels.

#include "tests/behaviour/DrawnPlace.h"

#include "flow/Windows.h"
#include "forms/Forms.h"
#include "model/Rules.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/LiveWindow.h"
#include "platform/qt/QtWindowSystem.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <optional>
#include <string>
#include <utility>

namespace korvello::testing {

// Qt's window system with the user's clock, which a test may stop at a time
// of its choosing: the program's formats still write what it shows.
class SessionSystem final : public WindowSystem {
public:
    explicit SessionSystem(platform::QtWindowSystem& qt) : qt_(qt), clock_(qt.clock()) {}

    void stopClockAt(const LocalTime& at) { clock_.stopped = at; }

    std::unique_ptr<NativeWindow> create(const FormDesc& form, bool taskbarEntry, WindowEvents& events) override
    {
        return qt_.create(form, taskbarEntry, events);
    }
    std::vector<Monitor> monitors() const override { return qt_.monitors(); }
    void betweenEvents(std::function<void()> task) override { qt_.betweenEvents(std::move(task)); }
    void reportDesktopTo(DesktopEvents* events) override { qt_.reportDesktopTo(events); }
    Clock& clock() override { return clock_; }
    DesktopColours colours() const override { return qt_.colours(); }
    DoubleClickLimits doubleClickLimits(PointerKind kind) const override { return qt_.doubleClickLimits(kind); }

private:
    struct StoppableClock final : Clock {
        explicit StoppableClock(Clock& running) : running(running) {}
        LocalTime now() override { return stopped ? *stopped : running.now(); }
        std::string shortTime(int hour, int minute) override { return running.shortTime(hour, minute); }
        std::string shortDate(int year, int month, int day) override { return running.shortDate(year, month, day); }
        Clock& running;
        std::optional<LocalTime> stopped;
    };

    platform::QtWindowSystem& qt_;
    StoppableClock clock_;
};

class Session {
public:
    Session() : windows_(forms::kProject, seam_, [this] { ++runsEnded; }) {}

    // Once per test program, before any widget.
    static void prepareApplication()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        platform::registerFontSubstitutes();
    }

    WindowSet& runtime() { return windows_; }
    platform::QtWindowSystem& windowSystem() { return system_; }
    // The clock stands at `at` from now on, before or after the start.
    void stopClockAt(const LocalTime& at) { seam_.stopClockAt(at); }
    platform::LiveWindow* window(std::string_view form) const
    {
        return static_cast<platform::LiveWindow*>(windows_.native(form));
    }
    // The core's model of the form's live window; the test ends where there
    // is none.
    WindowModel& model(std::string_view form) const
    {
        WindowModel* live = windows_.window(form);
        if (!live)
            qFatal("no window %s", std::string(form).c_str());
        return *live;
    }

    // Whether the control is drawn: it and all its containers shown.
    bool shown(std::string_view form, std::string_view control) const
    {
        return isShown(model(form).form(), model(form), control);
    }
    bool ownVisible(std::string_view form, std::string_view control) const
    {
        return windows_.window(form) && windows_.window(form)->visible(control);
    }
    int currentTab(std::string_view form, std::string_view control) const
    {
        return windows_.window(form) ? windows_.window(form)->currentTab(control) : kNoTab;
    }
    // The control with the keyboard in the form's window; empty for none.
    QString focused(std::string_view form) const
    {
        const ControlDesc* control = model(form).focused();
        return control ? QString::fromUtf8(control->name.data(), qsizetype(control->name.size())) : QString();
    }

    // Pixels of the window's client area at the middle of what `path` names
    // ("Form1/Command11", "Form1/SSTab2/tab 3"), as the core lays it out.
    static QPoint drawnAt(std::string_view path)
    {
        const FormDesc* form = findForm(forms::kProject, behaviour::Path(path).form);
        if (!form)
            qFatal("no form for %s", std::string(path).c_str());
        const Point at = behaviour::drawnAt(*form, path);
        return {at.x, at.y};
    }
    static QRect rectOf(std::string_view form, std::string_view control)
    {
        const FormDesc* described = findForm(forms::kProject, form);
        const ControlDesc* found = described ? findControl(*described, control) : nullptr;
        if (!found)
            qFatal("%s.%s does not exist", std::string(form).c_str(), std::string(control).c_str());
        const Rect r = rectInForm(*described, *found);
        return {r.left, r.top, r.width, r.height};
    }

    // A press and a release through the window system at the point, as a
    // desktop delivers them; far enough from any earlier click to be no
    // double-click.
    void clickAt(std::string_view form, QPoint at)
    {
        platform::LiveWindow* live = window(form);
        if (!live || !live->isVisible())
            qFatal("no shown window %s", std::string(form).c_str());
        QTest::mouseClick(live->windowHandle(), Qt::LeftButton, {}, at);
    }
    void click(std::string_view form, std::string_view control)
    {
        clickAt(form, drawnAt(std::string(form) + "/" + std::string(control)));
    }
    // A tab clicked where its strip draws it.
    void clickTab(std::string_view form, std::string_view tabs, int tab)
    {
        clickAt(form, drawnAt(std::string(form) + "/" + std::string(tabs) + "/tab " + std::to_string(tab)));
    }
    // The user choosing a tab without the mouse, as a screen reader's
    // action does it.
    void chooseTab(std::string_view form, std::string_view tabs, int tab)
    {
        const std::string key = std::string(tabs) + "/tab/" + std::to_string(tab);
        if (!findAccessible(model(form).accessibleTree(), key))
            qFatal("%s.%s shows no tab %d", std::string(form).c_str(), std::string(tabs).c_str(), tab);
        model(form).accessibleAction(key);
    }
    // A key pressed and released on the window.
    void key(std::string_view form, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(window(form), key, modifiers);
    }
    // The keyboard moved to the control by Tab, as a user without a mouse
    // moves it.
    void tabTo(std::string_view form, std::string_view control)
    {
        for (int step = 0; focused(form).toStdString() != control; ++step) {
            if (step > 40)
                qFatal("%s is not reached by the keyboard", std::string(control).c_str());
            key(form, Qt::Key_Tab);
            betweenEvents();
        }
    }

    // A timer's tick as the event loop delivers it: timers are numbered from
    // 1 by their place in the description (0 is the status bar's clock).
    void tick(std::string_view form, std::string_view timer)
    {
        const FormDesc& described = model(form).form();
        const ControlDesc* control = findControl(described, timer);
        QVERIFY(control);
        const int number = int(control - described.controls.data()) + 1;
        auto* running = window(form)->findChild<QTimer*>(QStringLiteral("timer %1").arg(number));
        QVERIFY(running && running->isActive());
        QTimerEvent event(running->timerId());
        QCoreApplication::sendEvent(running, &event);
    }
    void tickSplashTimer() { tick("Form2", "Timer1"); }

    // Lets queued work and deferred deletions run: what happens between
    // events.
    static void betweenEvents()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The window's pixels as it draws them now.
    QImage grab(std::string_view form) const
    {
        betweenEvents();
        return window(form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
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
    SessionSystem seam_{system_};
    WindowSet windows_;
};

} // namespace korvello::testing
