// The real windows on a Wayland compositor with no X server (weston): the
// main window, which cannot be maximized, is asked to be anyway, then
// minimized, shown, sent to the sponsorship page and back, in orders a user
// could. A fixed-size surface under a maximized configure is a protocol
// error, which would end the whole program here.

#include "tests/Session.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

using korvello::testing::Session;

namespace {

// Counts the compositor's reports of the window's state.
class StateReports : public QObject {
public:
    explicit StateReports(QWindow* window) { window->installEventFilter(this); }
    int maximized = 0;
    int normal = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && event->spontaneous())
            ++(static_cast<QWindow*>(watched)->windowStates() & Qt::WindowMaximized ? maximized : normal);
        return false;
    }
};

} // namespace

class WaylandMaximize : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        Session::prepareApplication();
    }

    void maximizeMinimizeAndVisits_data()
    {
        QTest::addColumn<QString>("steps");
        // m maximize, n minimize, s show normal, v a visit to the
        // sponsorship page and back.
        QTest::newRow("maximize") << "m";
        QTest::newRow("maximize, visit") << "mv";
        QTest::newRow("maximize twice, visit twice") << "mmvv";
        QTest::newRow("visit, maximize, visit") << "vmv";
        QTest::newRow("maximize, minimize, visit") << "mnv";
        QTest::newRow("minimize, show, maximize, visit") << "nsmv";
    }

    void maximizeMinimizeAndVisits()
    {
        QFETCH(QString, steps);
        Session session;
        session.startOnMainWindow();
        QWidget* main = session.window("Form1");
        QVERIFY(QTest::qWaitForWindowExposed(main));
        StateReports reports(main->windowHandle());
        for (const QChar step : steps) {
            if (step == 'm') {
                // What Qt's own title bar does on a double click.
                const int before = reports.maximized;
                main->windowHandle()->setWindowStates(Qt::WindowMaximized);
                // weston maximizes it, then gives it back as asked.
                QTRY_VERIFY(reports.maximized > before);
                QTRY_VERIFY(!(main->windowHandle()->windowStates() & Qt::WindowMaximized));
            }
            if (step == 'n')
                main->showMinimized();
            if (step == 's')
                main->showNormal();
            if (step == 'v') {
                session.click("Form1", "Picture9");
                Session::betweenEvents();
                QVERIFY(QTest::qWaitForWindowExposed(session.window("Form3")));
                session.click("Form3", "Command1");
                Session::betweenEvents();
                QVERIFY(QTest::qWaitForWindowExposed(main));
            }
            QTRY_COMPARE(main->size(), QSize(633, 427));
            QTRY_COMPARE(main->minimumSize(), main->maximumSize());
        }
        main->close();
        Session::betweenEvents();
        QCOMPARE(session.runsEnded, 1);
    }
};

QTEST_MAIN(WaylandMaximize)
#include "tst_wayland_maximize.moc"
