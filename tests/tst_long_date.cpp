// A short date wider than the date panel as laid out takes what it lacks
// from the blank panel, past the time panel, which moves left whole: the
// widest date of the year shows whole.
//
// Wide for a reason this test makes: the bar's face, MS Sans Serif, is drawn
// here in DejaVu Sans Mono (fonts-dejavu-core, one of the tests' faces),
// every character of which is 0.6 em, 6.6 pixels at the bar's 11; Hungarian
// writes its short date in 13 of them ("2028. 10. 28."), 86 pixels, where
// the panel as laid out leaves 69 for text. A program of its own, so that
// the face is named before any text is measured: the binding keeps what it
// measured in a face for the whole run.

#include "Session.h"
#include "StatusBarIn.h"

#include <QFontInfo>
#include <QTimer>

using korvello::testing::Session;
using korvello::testing::ShownPanel;
using korvello::testing::StatusBarIn;

class LongDateTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Session::prepareApplication();
        QFont::removeSubstitutions("MS Sans Serif");
        QFont::insertSubstitution("MS Sans Serif", "DejaVu Sans Mono");
    }

    void widensItsPanel()
    {
        const StatusBarIn status(QLocale(QLocale::Hungarian, QLocale::Hungary), QDateTime({2028, 10, 28}, {22, 48}));
        const QList<ShownPanel>& panels = status.panels;
        QCOMPARE(panels.size(), 4);
        QCOMPARE(QFontInfo(korvello::testing::statusBarFont()).family(), QString("DejaVu Sans Mono"));
        QCOMPARE(panels[3].text, QString("2028. 10. 28."));
        QVERIFY2(panels[3].rect.width() > 75, qPrintable(QString::number(panels[3].rect.width())));
        QCOMPARE(panels[0].rect.right(), 249);
        QCOMPARE(panels[2].rect.left(), panels[1].rect.right() + 1);
        QCOMPARE(panels[3].rect.left(), panels[2].rect.right() + 1);
        QCOMPARE(panels[3].rect.right(), 614);
        const QString problem = status.panelInkProblem(panels[3]);
        QVERIFY2(problem.isEmpty(), qPrintable(panels[3].text + ": " + problem));
    }
};

QTEST_MAIN(LongDateTest)
#include "tst_long_date.moc"
