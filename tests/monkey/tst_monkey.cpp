// A seeded random user on the real program: clicks anywhere on the shown
// window, the keys that move the focus and press buttons, the desktop closing
// a window, and the splash timer's tick, in any order. After every event the
// window flow must still be in one of its states, and the main window must
// still hold what the user gave it.
//
// The suite runs a few thousand events. For a long run, or to replay a
// failure (the failure message names the seed and the event's index):
//
//   KORVELLO_MONKEY_EVENTS=100000 KORVELLO_MONKEY_SEED=7 tests/monkey/tst_monkey
//
// Sections: the random source; one session and its checks; the test.

#include "../Session.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

using korvello::platform::LiveWindow;
using korvello::testing::Session;

namespace {

// --- The random source ------------------------------------------------------

// splitmix64: the same seed gives the same events with any compiler or
// standard library, unlike the distributions of <random>.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1; n is small, so the modulo's bias does not matter.
    int below(int n) { return n <= 0 ? 0 : int(next() % std::uint64_t(n)); }

private:
    std::uint64_t state_;
};

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback)
{
    bool ok = false;
    const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// --- One session and its checks ---------------------------------------------

// What a run's main window must keep, learnt as the run goes.
struct MainWindowMemory {
    QPointer<LiveWindow> window;
    std::optional<QPoint> position;
    bool overlayDismissed = false;
    int page = 0;
    int lesson = 0;
};

class Monkey {
public:
    explicit Monkey(std::uint64_t seed) : dice_(seed) { startSession(); }

    // One random event and the checks after it; the reason for the first
    // broken rule, or empty.
    QString step()
    {
        const QString event = randomEvent();
        remember(event);
        Session::betweenEvents();
        QString fault = check(event);
        if (fault.isEmpty() && state() == "ended")
            startSession();
        return fault;
    }

    // How much of the program the run reached, for the log.
    QString coverage() const
    {
        return QString("%1 sessions, %2 hand-overs, %3 sponsorship visits, %4 panels dismissed, %5 page turns, "
                       "%6 lesson switches")
            .arg(sessionsStarted_)
            .arg(handOvers_)
            .arg(visits_)
            .arg(dismissals_)
            .arg(pageTurns_)
            .arg(lessonSwitches_);
    }

    QString recentEvents() const { return QStringList(recent_.begin(), recent_.end()).join("\n  "); }

private:
    static constexpr const char* kForms[] = {"Form1", "Form2", "Form3"};

    void startSession()
    {
        session_.reset(); // the old runtime's windows go first
        session_ = std::make_unique<Session>();
        main_ = {};
        ++sessionsStarted_;
        session_->runtime().start();
        Session::betweenEvents();
    }

    void remember(const QString& event)
    {
        recent_.push_back(event);
        if (recent_.size() > 12)
            recent_.pop_front();
    }

    std::vector<LiveWindow*> existing() const
    {
        std::vector<LiveWindow*> windows;
        for (const char* form : kForms)
            if (LiveWindow* live = session_->window(form))
                windows.push_back(live);
        return windows;
    }

    LiveWindow* shownWindow() const
    {
        for (LiveWindow* live : existing())
            if (live->isVisible())
                return live;
        return nullptr;
    }

    // Windows by their form's name.
    static QString nameOf(const LiveWindow* live)
    {
        if (!live)
            return "nothing";
        return QString::fromUtf8(live->description().name.data(), qsizetype(live->description().name.size()));
    }

    // Mostly clicks and keys; the splash timer ticks soon (a splash with
    // nothing to click on would waste events), and a close now and then
    // ends a run so that the next one starts.
    QString randomEvent()
    {
        if (session_->window("Form2") && dice_.below(4) == 0)
            return tickSplashTimer();
        switch (dice_.below(60)) {
        case 0:
            return tickSplashTimer();
        case 1:
            return closeAWindow();
        default:
            return dice_.below(2) ? clickSomewhere() : pressAKey();
        }
    }

    // A point inside a random shown control (or the window itself), so small
    // buttons get their share; whatever the core draws on top there takes
    // the click.
    QString clickSomewhere()
    {
        LiveWindow* window = shownWindow();
        if (!window)
            return "click: no window shown";
        const korvello::FormDesc& form = window->description();
        QList<QRect> candidates{window->rect()};
        for (const korvello::ControlDesc& control : form.controls)
            if (control.kind() != korvello::Kind::Timer && session_->shown(form.name, control.name))
                candidates << Session::rectOf(form.name, control.name);
        const QRect aim = candidates[dice_.below(int(candidates.size()))].intersected(window->rect());
        if (aim.isEmpty())
            return "click: nothing to aim at";
        const QPoint pos = aim.topLeft() + QPoint(dice_.below(aim.width()), dice_.below(aim.height()));
        const QString event = QString("click %1 at %2,%3").arg(nameOf(window)).arg(pos.x()).arg(pos.y());
        session_->clickAt(form.name, pos);
        return event;
    }

    QString pressAKey()
    {
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* name;
        };
        static constexpr Key kKeys[] = {
            {Qt::Key_Tab, Qt::NoModifier, "Tab"},       {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
            {Qt::Key_Space, Qt::NoModifier, "Space"},   {Qt::Key_Return, Qt::NoModifier, "Return"},
            {Qt::Key_Left, Qt::NoModifier, "Left"},     {Qt::Key_Right, Qt::NoModifier, "Right"},
            {Qt::Key_Up, Qt::NoModifier, "Up"},         {Qt::Key_Down, Qt::NoModifier, "Down"},
            {Qt::Key_Tab, Qt::ControlModifier, "Ctrl+Tab"},
        };
        const Key& key = kKeys[dice_.below(int(std::size(kKeys)))];
        LiveWindow* target = shownWindow();
        if (!target)
            return QString("%1: no window shown").arg(key.name);
        const QString event = QString("%1 on %2").arg(key.name, nameOf(target));
        session_->key(target->description().name, key.key, key.modifiers);
        return event;
    }

    // What the desktop does for its close box or Alt+F4, on any existing
    // window: a desktop reaches only shown ones, but another X client sending
    // WM_DELETE_WINDOW may reach a hidden one too.
    QString closeAWindow()
    {
        const std::vector<LiveWindow*> windows = existing();
        if (windows.empty())
            return "close: no window to close";
        LiveWindow* window = windows[dice_.below(int(windows.size()))];
        const QString event = "close " + nameOf(window);
        window->close();
        return event;
    }

    QString tickSplashTimer()
    {
        LiveWindow* splash = session_->window("Form2");
        // Timer1 is the splash's first control: its timer is number 1.
        auto* timer = splash ? splash->findChild<QTimer*>("timer 1") : nullptr;
        if (!timer || !timer->isActive())
            return "tick: no splash timer armed";
        QTimerEvent tick(timer->timerId());
        QCoreApplication::sendEvent(timer, &tick);
        return "tick Timer1";
    }

    // The flow's state from the windows' two facts, or a description of a
    // combination that is none of them.
    QString state() const
    {
        LiveWindow* form1 = session_->window("Form1");
        LiveWindow* form2 = session_->window("Form2");
        LiveWindow* form3 = session_->window("Form3");
        const auto shown = [](LiveWindow* live) { return live && live->isVisible(); };
        const auto hidden = [](LiveWindow* live) { return live && !live->isVisible(); };
        if (!form1 && !form2 && !form3)
            return "ended";
        if (shown(form2) && !form1 && !form3) {
            auto* timer = form2->findChild<QTimer*>("timer 1");
            return timer && timer->isActive() ? "splash shown" : "splash shown without its timer";
        }
        if (shown(form1) && !form2 && !form3)
            return "main shown";
        if (hidden(form1) && shown(form3) && !form2)
            return "sponsorship page shown";
        QStringList parts;
        for (const char* form : kForms)
            if (LiveWindow* live = session_->window(form))
                parts << QString(form) + (live->isVisible() ? "+" : "-");
        return "no flow state: " + parts.join(' ');
    }

    QString check(const QString& event)
    {
        const QString now = state();
        if (!QStringList{"splash shown", "main shown", "sponsorship page shown", "ended"}.contains(now))
            return now;

        int visibleWindows = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            visibleWindows += top->isVisible() ? 1 : 0;
        if (visibleWindows > 1)
            return QString("%1 windows visible").arg(visibleWindows);

        if (session_->runsEnded != (now == "ended" ? 1 : 0))
            return QString("the run ended %1 times in state \"%2\"").arg(session_->runsEnded).arg(now);

        LiveWindow* form1 = session_->window("Form1");
        if (!form1 && main_.position) {
            // Gone: only its own close may take it, and that ends the run.
            if (!event.startsWith("close Form1"))
                return "the main window went without being closed";
            if (now != "ended")
                return "the main window was closed, but the run goes on";
            if (main_.window)
                return "the closed main window was never deleted";
        }
        if (form1 && !main_.position) {
            main_.window = form1;
            main_.position = form1->geometry().topLeft();
            ++handOvers_;
        }
        if (form1 && form1 != main_.window)
            return "a second main window in one run";

        if (form1) {
            if (form1->geometry().topLeft() != *main_.position)
                return QString("the main window moved from %1,%2 to %3,%4")
                    .arg(main_.position->x())
                    .arg(main_.position->y())
                    .arg(form1->geometry().x())
                    .arg(form1->geometry().y());
            const bool overlayDismissed = !session_->ownVisible("Form1", "Picture8");
            if (main_.overlayDismissed && !overlayDismissed)
                return "the dismissed welcome panel came back";
            dismissals_ += overlayDismissed && !main_.overlayDismissed ? 1 : 0;
            main_.overlayDismissed = overlayDismissed;
            if (overlayDismissed && session_->shown("Form1", "Picture8"))
                return "the dismissed welcome panel is shown";
            const int page = session_->currentTab("Form1", "SSTab2");
            if (page < 0 || page > 5)
                return QString("the pager is on page %1").arg(page);
            const int lesson = session_->currentTab("Form1", "SSTab1");
            if (lesson < 0 || lesson > 4)
                return QString("the lesson book is on tab %1").arg(lesson);
            pageTurns_ += page != main_.page ? 1 : 0;
            lessonSwitches_ += lesson != main_.lesson ? 1 : 0;
            main_.page = page;
            main_.lesson = lesson;
        }

        // The page is new on every visit: a page seen before never shows
        // again.
        if (LiveWindow* page = session_->window("Form3")) {
            if (page->property("monkeySeen").isValid() && page != lastPage_)
                return "a sponsorship page was shown twice";
            visits_ += page->property("monkeySeen").isValid() ? 0 : 1;
            page->setProperty("monkeySeen", true);
            lastPage_ = page;
        }
        return {};
    }

    Dice dice_;
    std::unique_ptr<Session> session_;
    MainWindowMemory main_;
    QPointer<LiveWindow> lastPage_;
    std::deque<QString> recent_;
    int sessionsStarted_ = 0;
    int handOvers_ = 0;
    int visits_ = 0;
    int dismissals_ = 0;
    int pageTurns_ = 0;
    int lessonSwitches_ = 0;
};

} // namespace

// --- The test ---------------------------------------------------------------

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Session::prepareApplication(); }

    void randomSessionsKeepTheFlow()
    {
        const std::uint64_t seed = fromEnvironment("KORVELLO_MONKEY_SEED", 20261213);
        const std::uint64_t events = fromEnvironment("KORVELLO_MONKEY_EVENTS", 4000);
        Monkey monkey(seed);
        for (std::uint64_t index = 0; index < events; ++index) {
            const QString fault = monkey.step();
            if (!fault.isEmpty()) {
                const QString message = QString("seed %1, event %2: %3\n  last events:\n  %4")
                                            .arg(seed)
                                            .arg(index)
                                            .arg(fault, monkey.recentEvents());
                QFAIL(qPrintable(message));
            }
        }
        qInfo("seed %llu, %llu events: %s", qulonglong(seed), qulonglong(events), qPrintable(monkey.coverage()));
    }

    // Found by this monkey: a close request for the hidden main window, while
    // the page shows, destroyed it; the page was left alone and its "OK" then
    // built a second main window. No desktop offers a close box for a hidden
    // window, but any X client can send one.
    void closingTheHiddenMainWindowKeepsTheFlow()
    {
        Session session;
        session.startOnMainWindow();
        QPointer<LiveWindow> main = session.window("Form1");
        session.click("Form1", "Picture9");
        main->close();
        Session::betweenEvents();
        QVERIFY(main && session.window("Form1") == main);
        session.click("Form3", "Command1");
        Session::betweenEvents();
        QVERIFY(main && session.window("Form1") == main);
        QVERIFY(!main || session.runsEnded == 0);
    }
};

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
