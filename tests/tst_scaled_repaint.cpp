// What the screen shows after the welcome panel is dismissed, at the scale
// factor the test runs at (QT_SCALE_FACTOR, one run per factor): the window's
// backing store, repainted only where the panel was, must equal the window
// drawn afresh. A control that leaves device pixels of its own rectangle
// unpainted while it claims to cover them keeps the panel's pixels there.

#include "Session.h"

#include <QBackingStore>
#include <QWindow>

using korvello::testing::Session;

namespace {

// The first device pixel where `a` and `b` differ, with both colours; empty
// when they are equal.
QString firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QString("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    int count = 0;
    QString first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = QString("device pixel %1,%2 shows %3, drawn afresh %4")
                            .arg(x).arg(y).arg(QColor(a.pixel(x, y)).name(), QColor(b.pixel(x, y)).name());
    return count ? QString("%1 (%2 pixels differ)").arg(first).arg(count) : QString();
}

} // namespace

class ScaledRepaintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Session::prepareApplication();
        QVERIFY(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
        QCOMPARE(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }

    void dismissedWelcomePanelLeavesNothing()
    {
        Session session;
        session.startOnMainWindow();
        QWidget* main = session.window("Form1");
        QVERIFY(QTest::qWaitForWindowExposed(main));
        session.click("Form1", "Command11");
        QVERIFY(!session.shown("Form1", "Picture8"));
        // The repaint the hiding asked for, as the event loop delivers it.
        QCoreApplication::processEvents();
        // The window's pixels as the platform holds them for the screen.
        const auto* stored = dynamic_cast<const QImage*>(main->backingStore()->paintDevice());
        QVERIFY(stored);
        const QImage onScreen = stored->convertToFormat(QImage::Format_RGB32);
        const QImage afresh = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(firstDifference(onScreen, afresh), QString());
    }
};

QTEST_MAIN(ScaledRepaintTest)
#include "tst_scaled_repaint.moc"
