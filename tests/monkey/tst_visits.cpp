// A thousand sponsorship visits in one run: every visit builds a new page
// from its description and destroys it again, so nothing piles up. Peak
// memory (VmHWM, the most the process has ever held in RAM) after the first
// ten visits is the baseline; after a thousand it must be within 1 MB of it.

#include "../Session.h"

#include "model/Units.h"

#include <QFile>
#include <QLabel>

using korvello::platform::LiveWindow;
using korvello::testing::Session;

namespace {

// Kilobytes, from the kernel's own count; -1 where it is not available.
long peakResidentKilobytes()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// AddressSanitizer keeps freed blocks in quarantine, so peak memory under it
// says nothing about the program.
constexpr bool kSanitized =
#ifdef KORVELLO_SANITIZED
    true;
#else
    false;
#endif

} // namespace

class VisitsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Session::prepareApplication(); }

    void aThousandVisitsKeepPeakMemory()
    {
        Session session;
        session.startOnMainWindow();
        session.click("Form1", "Command11");
        LiveWindow* main = session.window("Form1");
        const QPoint mainPosition = main->geometry().topLeft();

        int pagesDestroyed = 0;
        long baseline = -1;
        for (int visit = 1; visit <= 1000; ++visit) {
            session.click("Form1", "Picture9");
            LiveWindow* page = session.window("Form3");
            QVERIFY(page && page->isVisible());
            // A page that was used before would still carry its mark and the
            // focus it was left with.
            QVERIFY2(!page->property("visited").isValid(), qPrintable(QString("visit %1").arg(visit)));
            page->setProperty("visited", visit);
            connect(page, &QObject::destroyed, this, [&pagesDestroyed] { ++pagesDestroyed; });
            // As its description builds it: centred, the button where the
            // description puts it, the picture whole.
            QCOMPARE(page->geometry(), QRect(204, 153, 393, 294));
            QCOMPARE(Session::rectOf("Form3", "Command1"),
                     QRect(korvello::pixelsFromTwips(4920), korvello::pixelsFromTwips(3240),
                           korvello::pixelsFromTwips(495), korvello::pixelsFromTwips(975)));
            QCOMPARE(session.focused("Form3"), QString("Command1"));
            QVERIFY(session.shown("Form3", "Image1"));
            QVERIFY(!session.grab("Form3").isNull());
            session.click("Form3", "Command1");
            Session::betweenEvents();
            QVERIFY(!session.window("Form3"));
            QCOMPARE(pagesDestroyed, visit);
            QVERIFY(main->isVisible());
            QCOMPARE(main->geometry().topLeft(), mainPosition);
            if (visit == 10)
                baseline = peakResidentKilobytes();
        }
        QCOMPARE(session.runsEnded, 0);

        const long peak = peakResidentKilobytes();
        if (baseline < 0 || peak < 0)
            QSKIP("no /proc/self/status here");
        qInfo("peak memory after 10 visits %ld kB, after 1000 visits %ld kB", baseline, peak);
        if (kSanitized)
            QSKIP("peak memory is not the program's own under AddressSanitizer");
        QVERIFY2(peak - baseline <= 1024, qPrintable(QString("grew by %1 kB").arg(peak - baseline)));
    }
};

QTEST_MAIN(VisitsTest)
#include "tst_visits.moc"
