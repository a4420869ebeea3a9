// The splash window and the sponsorship page: their pictures cut to the
// window, "OK" over the picture's white box, what clicks and keys do.

#include "Session.h"

#include "platform/qt/Pictures.h"

using korvello::testing::Session;

namespace {

QImage shownPixels(QWidget* window) { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }
QImage picture(const char* name) { return korvello::platform::pictureImage(name).convertToFormat(QImage::Format_RGB32); }
const QColor kFrameBlue(0x00, 0x65, 0xCA);

} // namespace

class SecondaryWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Session::prepareApplication(); }

    // The picture's top-left 394x294: its frame 4 pixels from the left and
    // top edges and 3 from the right and bottom.
    void splashShowsItsPictureCutToTheWindow()
    {
        Session session;
        session.runtime().start();
        QWidget* splash = session.window("Form2");
        QCOMPARE(splash->size(), QSize(394, 294));
        QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash->windowTitle(), QString("Form2"));
        const QImage shown = shownPixels(splash);
        QCOMPARE(shown, picture("SplashPicture").copy(0, 0, 394, 294));
        for (const QPoint& frame : {QPoint(4, 100), QPoint(5, 100), QPoint(100, 4), QPoint(389, 100),
                                    QPoint(390, 100), QPoint(100, 290)})
            QCOMPARE(shown.pixelColor(frame), kFrameBlue);
        QVERIFY(shown.pixelColor(391, 100) != kFrameBlue);
        QVERIFY(shown.pixelColor(100, 291) != kFrameBlue);
    }

    void clicksAndKeysOnTheSplashChangeNothing()
    {
        Session session;
        session.runtime().start();
        QWidget* splash = session.window("Form2");
        auto* timer = splash->findChild<QTimer*>("timer 1");
        const int timerId = timer->timerId();
        session.clickAt("Form2", {200, 150});
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab})
            session.key("Form2", key);
        Session::betweenEvents();
        QCOMPARE(session.window("Form2"), splash);
        QVERIFY(splash->isVisible());
        QCOMPARE(timer->timerId(), timerId); // neither stopped nor restarted
        QVERIFY(!session.window("Form1"));
    }

    // "OK" covers the picture's white box, 331-349 by 222-274, wholly, and
    // a click anywhere on the box is one on OK; the rest of the window is
    // the picture's top-left 393x294. Its title, which the taskbar and
    // Alt+Tab show while the main window is hidden, names it.
    void sponsorshipPageShowsItsPictureAndOK()
    {
        Session session;
        session.startOnMainWindow();
        session.click("Form1", "Picture9");
        QWidget* page = session.window("Form3");
        QCOMPARE(page->windowTitle(), QString("Sponsorship page - Korvello DEMO"));
        QCOMPARE(page->size(), QSize(393, 294));
        QVERIFY(page->windowFlags() & Qt::FramelessWindowHint);
        const QRect ok = Session::rectOf("Form3", "Command1");
        QCOMPARE(ok, QRect(328, 216, 33, 65));
        QVERIFY(ok.contains(QRect(QPoint(331, 222), QPoint(349, 274))));

        QImage shown = session.grab("Form3");
        // The core draws the button, its face in the desktop's button colour.
        QCOMPARE(shown.pixelColor(ok.left() + 4, ok.top() + 4), QGuiApplication::palette().color(QPalette::Button));
        QImage expected = picture("SponsorPagePicture").copy(0, 0, 393, 294);
        for (QImage* image : {&shown, &expected})
            for (int y = 216; y <= 280; ++y)
                for (int x = 328; x <= 360; ++x)
                    image->setPixel(x, y, 0);
        QCOMPARE(shown, expected);

        // The box's far corner, as the pointer lands there.
        session.clickAt("Form3", {349, 274});
        Session::betweenEvents();
        QVERIFY(!session.window("Form3"));
    }

    // "OK" has the focus and answers a click, Space and Return alike.
    void okClosesThePage_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("click") << 0;
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void okClosesThePage()
    {
        QFETCH(int, key);
        Session session;
        session.startOnMainWindow();
        session.click("Form1", "Picture9");
        QWidget* page = session.window("Form3");
        QVERIFY(QTest::qWaitForWindowActive(page));
        QCOMPARE(QApplication::focusWidget(), page);
        QCOMPARE(session.focused("Form3"), QString("Command1"));
        if (key == 0)
            session.click("Form3", "Command1");
        else
            session.key("Form3", Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QTRY_VERIFY(!session.window("Form3"));
        QVERIFY(session.window("Form1")->isVisible());
    }

    void clicksOnThePagePictureDoNothing()
    {
        Session session;
        session.startOnMainWindow();
        session.click("Form1", "Picture9");
        QWidget* page = session.window("Form3");
        for (const QPoint& at : {QPoint(10, 10), QPoint(200, 100), QPoint(340, 210), QPoint(392, 293)})
            session.clickAt("Form3", at);
        Session::betweenEvents();
        QCOMPARE(session.window("Form3"), page);
        QVERIFY(!session.window("Form1")->isVisible());
    }
};

QTEST_MAIN(SecondaryWindowsTest)
#include "tst_secondary_windows.moc"
