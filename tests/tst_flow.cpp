// The window flow on the Qt binding where the behaviour tables
// (tests/behaviour) cannot look: the run going on inside the hand-over, the
// splash timer as Qt runs it, the main window kept through visits, and where
// the windows stand.

#include "Session.h"

#include "model/Rules.h"

using korvello::testing::Session;

namespace {

// Which windows exist and which are visible, as "Form1+ Form3-": + visible,
// - hidden; missing windows left out.
QString flowState(const Session& session)
{
    QStringList parts;
    for (const char* form : {"Form1", "Form2", "Form3"})
        if (auto* live = session.window(form))
            parts << QString(form) + (live->isVisible() ? "+" : "-");
    return parts.join(' ');
}

} // namespace

class FlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Session::prepareApplication(); }

    // Inside the hand-over no window exists for a moment; the run must not
    // end there, since the test is made between events only.
    void theRunGoesOnThroughTheHandOver()
    {
        Session session;
        session.runtime().start();
        session.tickSplashTimer();
        QCOMPARE(flowState(session), QString("Form1+"));
        Session::betweenEvents();
        QCOMPARE(session.runsEnded, 0);
    }

    // Timer1 is the splash's first control: its timer is number 1.
    void theSplashTimerIsArmedInLoadAndTicksOnce()
    {
        Session session;
        session.runtime().start();
        QPointer<QTimer> timer = session.window("Form2")->findChild<QTimer*>("timer 1");
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 5000);
        QVERIFY(!timer->isSingleShot());
        QVERIFY(timer->isActive() && timer->remainingTime() <= 5000);
        QCOMPARE(timer->timerType(), Qt::PreciseTimer); // a coarse one may come 250 ms late
        // Not before Load: the description leaves it without ticks.
        const auto* description = korvello::findControl(korvello::forms::Form2, "Timer1")->as<korvello::Timer>();
        QCOMPARE(description->interval, 0);

        session.tickSplashTimer();
        QVERIFY(!timer->isActive());
        Session::betweenEvents();
        QVERIFY(!timer); // gone with its window
        QVERIFY(!session.window("Form2"));
        QPointer<QWidget> main = session.window("Form1");
        QVERIFY(main);
        // Nothing ever brings the splash back.
        session.click("Form1", "Picture9");
        Session::betweenEvents();
        session.click("Form3", "Command1");
        Session::betweenEvents();
        QVERIFY(!session.window("Form2"));
        QCOMPARE(session.window("Form1"), main.data());
    }

    // The main window comes back exactly as it was hidden, however often, and
    // from where the user moved it; the page is new and centred every time.
    void sponsorshipVisitsKeepTheMainWindow()
    {
        Session session;
        session.startOnMainWindow();
        auto* main = session.window("Form1");
        main->move(main->geometry().topLeft() + QPoint(37, -21));
        const QPoint moved = main->geometry().topLeft();
        session.click("Form1", "Command11");
        session.click("Form1", "Command1"); // page "1"
        session.click("Form1", "Command2"); // page "2"
        Session::betweenEvents();

        QPointer<QWidget> previousPage;
        for (int visit = 0; visit < 3; ++visit) {
            session.click("Form1", "Picture9");
            // The main window leaves the screen once the click has been
            // handled, after the page has been asked for.
            Session::betweenEvents();
            QVERIFY(!main->isVisible());
            auto* page = session.window("Form3");
            QVERIFY(page && page->isVisible());
            QVERIFY(!page->property("visited").isValid());
            page->setProperty("visited", true);
            QCOMPARE(page->geometry(), QRect(204, 153, 393, 294));
            Session::betweenEvents();
            session.click("Form3", "Command1");
            Session::betweenEvents();
            QVERIFY(!session.window("Form3"));
            QCOMPARE(session.window("Form1"), main);
            QVERIFY(main->isVisible());
            QCOMPARE(main->geometry().topLeft(), moved);
            QVERIFY(!session.shown("Form1", "Picture8"));
            QCOMPARE(session.currentTab("Form1", "SSTab2"), 2);
            QCOMPARE(session.currentTab("Form1", "SSTab1"), 0);
        }
        QCOMPARE(session.runsEnded, 0);
    }

    // Centred by outer size on the 800x600 screen: (800 - 394) / 2 = 203 and
    // (600 - 294) / 2 = 153; 83.5 and 86.5 for the main window go to the
    // nearest pixel.
    void windowsAreCentred()
    {
        Session session;
        session.runtime().start();
        QCOMPARE(session.window("Form2")->geometry(), QRect(203, 153, 394, 294));
        session.tickSplashTimer();
        QCOMPARE(session.window("Form1")->geometry(), QRect(84, 87, 633, 427));
    }
};

QTEST_MAIN(FlowTest)
#include "tst_flow.moc"
