// The main window as the user meets it: one window with no widget of any
// control, the banner strip's pictures cut to their boxes, the welcome panel
// over the lesson book, the pager's buttons and tabs, the locked lessons, the
// keyboard order and the focus marks, the pointer's shape, texts that fit,
// a sponsorship round trip, and captions laid out while the splash shows.

#include "LabelLines.h"
#include "Session.h"
#include "StatusBarIn.h"

#include "forms/Forms.h"
#include "model/LineBreaking.h"
#include "model/PictureAssets.h"
#include "model/Rules.h"
#include "platform/qt/Captions.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/Pictures.h"
#include "platform/qt/QtSurface.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

using korvello::testing::Session;
using korvello::testing::ShownPanel;
using korvello::testing::StatusBarIn;
using korvello::platform::LiveWindow;

namespace {

// A click where the user would click, through the main window: whatever the
// core draws on top there takes it, so covers and hidden controls behave as
// on screen.
void clickAt(Session& session, QPoint pos)
{
    session.clickAt("Form1", pos);
    Session::betweenEvents();
}

QPoint tabCentre(const char* tabs, int tab)
{
    return Session::drawnAt(std::string("Form1/") + tabs + "/tab " + std::to_string(tab));
}

// The names of the controls of `container` that are shown.
QStringList shownIn(Session& session, const char* container)
{
    QStringList shown;
    for (const auto* control : korvello::children(korvello::forms::Form1, container))
        if (session.shown("Form1", control->name))
            shown << QString::fromUtf8(control->name.data(), control->name.size());
    return shown;
}

QString focusedControl(Session& session)
{
    const QString focused = session.focused("Form1");
    return focused.isEmpty() ? "nothing" : focused;
}

// Whether every character of `text` is drawn from a font that has it, not
// as the empty box of a font that lacks it.
bool everyGlyphDrawn(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return !runs.isEmpty() &&
           std::none_of(runs.begin(), runs.end(), [](const QGlyphRun& run) { return run.glyphIndexes().contains(0); });
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Session::prepareApplication(); }

    void theWindowItself()
    {
        Session session;
        session.startOnMainWindow();
        LiveWindow* main = session.window("Form1");
        QCOMPARE(main->windowTitle(), QString("Korvello DEMO"));
        QCOMPARE(main->size(), QSize(633, 427));
        QCOMPARE(main->minimumSize(), main->maximumSize());
        QVERIFY(!(main->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(main->windowFlags() & Qt::WindowMinimizeButtonHint);
        const QList<QSize> iconSizes = main->windowIcon().availableSizes();
        QVERIFY(iconSizes.contains(QSize(16, 16)) && iconSizes.contains(QSize(32, 32)));
        // The core draws every control: Qt has no widget of any.
        QCOMPARE(main->findChildren<QWidget*>(), QList<QWidget*>());
    }

    // Only the top-left 629x45 of the strip's picture and 121x25 of the
    // banner's show, and the strip lies over the last row of the lesson book
    // and the first of the status bar. The strip has the keyboard as the
    // window opens; Tab takes its focus mark away first, to the welcome
    // panel.
    void bannerStripPixels()
    {
        Session session;
        session.startOnMainWindow();
        session.tabTo("Form1", "Picture8");
        const QImage shown = session.grab("Form1");
        QImage strip = korvello::platform::pictureImage("BannerStripPicture").convertToFormat(QImage::Format_RGB32);
        const QImage banner = korvello::platform::pictureImage("SponsorBannerPicture").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.copy(498, 362, 121, 25), banner.copy(0, 0, 121, 25));
        // The strip's picture where the banner does not cover it.
        QImage expected = strip.copy(0, 0, 629, 45);
        QImage actual = shown.copy(2, 354, 629, 45);
        for (QImage* image : {&expected, &actual})
            for (int y = 8; y < 33; ++y)
                for (int x = 496; x < 617; ++x)
                    image->setPixel(x, y, 0);
        QCOMPARE(actual, expected);
        // Rows 352 and 400 belong to the strip's own border, not to what lies
        // beneath: they stay as they are without the lesson book there.
        session.model("Form1").setVisible(*korvello::findControl(korvello::forms::Form1, "SSTab1"), false);
        const QImage withoutBook = session.grab("Form1");
        QVERIFY(withoutBook.copy(0, 340, 633, 12) != shown.copy(0, 340, 633, 12));
        QCOMPARE(shown.copy(0, 352, 633, 1), withoutBook.copy(0, 352, 633, 1));
        QCOMPARE(shown.copy(0, 400, 633, 1), withoutBook.copy(0, 400, 633, 1));
    }

    // The welcome panel covers the tab strip and takes the clicks meant for
    // the tabs until "Enter the Lessons!" hides it for good.
    void welcomePanelCoversTheLessonBook()
    {
        Session session;
        session.startOnMainWindow();
        const QImage shown = session.grab("Form1");
        for (int x = 2; x < 631; ++x)
            for (int y = 2; y < 20; ++y)
                QCOMPARE(shown.pixelColor(x, y), QColor(Qt::white));

        clickAt(session, tabCentre("SSTab1", 2));
        clickAt(session, tabCentre("SSTab2", 3));
        clickAt(session, {300, 200});
        QCOMPARE(session.currentTab("Form1", "SSTab1"), 0);
        QCOMPARE(session.currentTab("Form1", "SSTab2"), 0);
        QVERIFY(session.shown("Form1", "Picture8"));

        clickAt(session, Session::rectOf("Form1", "Command11").center());
        QVERIFY(!session.shown("Form1", "Picture8"));
        QCOMPARE(shownIn(session, "SSTab1"), QStringList{"SSTab2"});
        QCOMPARE(shownIn(session, "Picture1"), (QStringList{"Command1", "Label2", "Label5", "Label7", "Label6", "Label4"}));

        clickAt(session, tabCentre("SSTab1", 2));
        QCOMPARE(session.currentTab("Form1", "SSTab1"), 2);
        clickAt(session, tabCentre("SSTab1", 0));
        QVERIFY(!session.shown("Form1", "Picture8"));
    }

    // Selected while the panel is shown (no user can reach the covered
    // tabs, so the window's state is set), another lesson hides the panel
    // with its tab; the panel returns with tab 0.
    void welcomePanelGoesWithItsTab()
    {
        Session session;
        session.startOnMainWindow();
        const korvello::ControlDesc& lessons = *korvello::findControl(korvello::forms::Form1, "SSTab1");
        session.model("Form1").setCurrentTab(lessons, 3);
        QVERIFY(!session.shown("Form1", "Picture8"));
        QCOMPARE(shownIn(session, "SSTab1"), QStringList{"Label13"});
        session.model("Form1").setCurrentTab(lessons, 0);
        QVERIFY(session.shown("Form1", "Picture8"));
    }

    // Each "<<" and ">>" lies on its own page and sets a fixed page.
    void pagerButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("target");
        QTest::newRow("Command1") << "Command1" << ">>" << 0 << 1;
        QTest::newRow("Command3") << "Command3" << "<<" << 1 << 0;
        QTest::newRow("Command2") << "Command2" << ">>" << 1 << 2;
        QTest::newRow("Command5") << "Command5" << "<<" << 2 << 1;
        QTest::newRow("Command4") << "Command4" << ">>" << 2 << 3;
        QTest::newRow("Command7") << "Command7" << "<<" << 3 << 2;
        QTest::newRow("Command6") << "Command6" << ">>" << 3 << 4;
        QTest::newRow("Command8") << "Command8" << "<<" << 4 << 3;
        QTest::newRow("Command9") << "Command9" << ">>" << 4 << 5;
        QTest::newRow("Command10") << "Command10" << "<<" << 5 << 4;
    }
    void pagerButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(int, page);
        QFETCH(int, target);
        Session session;
        session.startOnMainWindow();
        session.click("Form1", "Command11");
        clickAt(session, tabCentre("SSTab2", page));
        QCOMPARE(session.currentTab("Form1", "SSTab2"), page);
        const std::string name = button.toStdString();
        QVERIFY(session.shown("Form1", name));
        const auto* described = korvello::findControl(korvello::forms::Form1, name)->as<korvello::CommandButton>();
        QVERIFY(described);
        QCOMPARE(QString::fromUtf8(described->caption.data(), qsizetype(described->caption.size())), caption);
        clickAt(session, Session::rectOf("Form1", name).center());
        QCOMPARE(session.currentTab("Form1", "SSTab2"), target);
        QVERIFY(!session.shown("Form1", name));
    }

    void pagesTurnedByTabsAndButtons()
    {
        Session session;
        session.startOnMainWindow();
        session.click("Form1", "Command11");
        const auto page = [&] { return session.currentTab("Form1", "SSTab2"); };
        for (const char* forward : {"Command1", "Command2", "Command4", "Command6", "Command9"})
            session.click("Form1", forward);
        QCOMPARE(page(), 5);
        QCOMPARE(shownIn(session, "Picture7").filter("Command"), QStringList{"Command10"});
        clickAt(session, tabCentre("SSTab2", 3));
        session.click("Form1", "Command7");
        QCOMPARE(page(), 2);
        clickAt(session, tabCentre("SSTab2", 3));
        session.click("Form1", "Command6");
        QCOMPARE(page(), 4);
        clickAt(session, tabCentre("SSTab2", 4)); // the page already shown
        QCOMPARE(page(), 4);
        QCOMPARE(shownIn(session, "SSTab2"), QStringList{"Picture6"});
    }

    void lockedLessons_data()
    {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<QString>("notice");
        QTest::newRow("Lesson 2") << 1 << "Label11";
        QTest::newRow("Lesson 3") << 2 << "Label12";
        QTest::newRow("Lesson 4") << 3 << "Label13";
        QTest::newRow("Lesson 5") << 4 << "Label14";
    }
    void lockedLessons()
    {
        QFETCH(int, lesson);
        QFETCH(QString, notice);
        Session session;
        session.startOnMainWindow();
        session.click("Form1", "Command11");
        session.click("Form1", "Command1");
        session.click("Form1", "Command2");
        session.click("Form1", "Command4");
        session.click("Form1", "Command6"); // page "4"
        clickAt(session, tabCentre("SSTab1", lesson));
        QCOMPARE(shownIn(session, "SSTab1"), QStringList{notice});
        const std::string tab = "SSTab1/tab/" + std::to_string(lesson);
        const korvello::AccessibleNode* read = korvello::findAccessible(session.model("Form1").accessibleTree(), tab);
        QVERIFY(read);
        QCOMPARE(QString::fromStdString(read->name), QString("Lesson %1").arg(lesson + 1));
        clickAt(session, tabCentre("SSTab1", 0));
        QCOMPARE(shownIn(session, "SSTab1"), QStringList{"SSTab2"});
        QCOMPARE(session.currentTab("Form1", "SSTab2"), 4);
        QCOMPARE(shownIn(session, "SSTab2"), QStringList{"Picture6"});
    }

    // Tab and Shift+Tab visit the shown focus-taking controls by TabIndex,
    // passing by those beneath the welcome panel, and wrap round. The focus
    // starts on the first of them.
    void keyboardOrder_data()
    {
        QTest::addColumn<bool>("dismissed");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("welcome panel shown")
            << false << QStringList{"Picture4", "Picture8", "Command11", "Picture9", "Picture4"};
        QTest::newRow("lessons open on page 2")
            << true << QStringList{"SSTab1", "SSTab2", "Picture4", "Picture2", "Command4", "Command5", "Picture9", "SSTab1"};
    }
    void keyboardOrder()
    {
        QFETCH(bool, dismissed);
        QFETCH(QStringList, order);
        Session session;
        session.startOnMainWindow();
        LiveWindow* main = session.window("Form1");
        QVERIFY(QTest::qWaitForWindowActive(main));
        QCOMPARE(focusedControl(session), QString("Picture4"));
        if (dismissed) {
            session.click("Form1", "Command11");
            session.chooseTab("Form1", "SSTab2", 2);
            session.tabTo("Form1", "SSTab1");
        }
        QStringList forward{focusedControl(session)};
        for (int step = 1; step < order.size(); ++step) {
            session.key("Form1", Qt::Key_Tab);
            forward << focusedControl(session);
        }
        QCOMPARE(forward, order);
        QStringList backward{focusedControl(session)};
        for (int step = 1; step < order.size(); ++step) {
            session.key("Form1", Qt::Key_Backtab, Qt::ShiftModifier);
            backward << focusedControl(session);
        }
        std::reverse(order.begin(), order.end());
        QCOMPARE(backward, order);
    }

    // Every control the Tab key reaches shows on screen that it has the
    // focus: its rectangle differs from the window with the focus on a
    // control that lies elsewhere. The keyboard passes by the controls
    // beneath the welcome panel, whose marks it would hide.
    void everyFocusedControlShowsAMark_data()
    {
        QTest::addColumn<bool>("dismissed");
        QTest::addColumn<QString>("first");
        QTest::newRow("welcome panel shown") << false << QString("Picture4");
        QTest::newRow("lessons open on page 2") << true << QString("SSTab1");
    }
    void everyFocusedControlShowsAMark()
    {
        QFETCH(bool, dismissed);
        QFETCH(QString, first);
        Session session;
        session.startOnMainWindow();
        LiveWindow* main = session.window("Form1");
        QVERIFY(QTest::qWaitForWindowActive(main));
        if (dismissed) {
            session.click("Form1", "Command11");
            session.chooseTab("Form1", "SSTab2", 2);
        }
        session.tabTo("Form1", first.toStdString());
        // The window with each control of the round focused.
        QList<std::pair<QString, QImage>> round;
        do {
            round.append({focusedControl(session), session.grab("Form1")});
            session.key("Form1", Qt::Key_Tab);
        } while (focusedControl(session) != first);
        QStringList unmarked;
        for (const auto& [control, focused] : round) {
            const QRect drawn = Session::rectOf("Form1", control.toStdString());
            const auto elsewhere = std::find_if(round.begin(), round.end(), [&](const auto& other) {
                return !Session::rectOf("Form1", other.first.toStdString()).intersects(drawn);
            });
            QVERIFY2(elsewhere != round.end(), qPrintable(control + " overlaps every other control"));
            if (focused.copy(drawn) == elsewhere->second.copy(drawn))
                unmarked << control;
        }
        QCOMPARE(unmarked, QStringList());
    }

    // The pointing hand over the one picture that can be clicked, the
    // sponsorship banner, and nowhere else the pointer meets a picture box.
    void thePointingHandOnlyOverTheBanner_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("hand");
        QTest::newRow("the banner") << QPoint(558, 374) << true;
        QTest::newRow("the banner's top-left pixel") << QPoint(498, 362) << true;
        QTest::newRow("the strip beside it") << QPoint(400, 374) << false;
        QTest::newRow("the welcome panel") << QPoint(300, 250) << false;
        QTest::newRow("Enter the Lessons!") << QPoint(552, 320) << false;
    }
    void thePointingHandOnlyOverTheBanner()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, hand);
        Session session;
        session.startOnMainWindow();
        LiveWindow* main = session.window("Form1");
        QTest::mouseMove(main->windowHandle(), at);
        Session::betweenEvents();
        QCOMPARE(main->cursor().shape() == Qt::PointingHandCursor, hand);
    }

    // With the fonts the program really uses, no line of any label falls
    // below its bottom edge.
    void everyTextFitsItsLabel()
    {
        korvello::platform::QtMeasure measure;
        for (const auto& control : korvello::forms::Form1.controls) {
            const auto* label = control.as<korvello::Label>();
            if (!label)
                continue;
            const int width = korvello::platform::pixelRect(korvello::clientArea(control)).width();
            const int height = korvello::platform::pixelRect(korvello::clientArea(control)).height();
            const std::vector<korvello::TextLine> lines = korvello::breakLines(
                label->caption, width, [&](std::string_view run) { return measure.advance(label->font, run); });
            if (lines.empty())
                continue;
            // Whole-pixel line pitches, then the last line's lowest ink.
            const korvello::TextLine& last = lines.back();
            const int pitch = qRound(measure.lineHeight(label->font));
            const int needed = qCeil(double(lines.size() - 1) * pitch +
                                     measure.inkBottom(label->font, label->caption.substr(last.start, last.length)));
            QVERIFY2(needed <= height, qPrintable(QString("%1 needs %2 pixels, has %3")
                                                      .arg(QString::fromUtf8(control.name.data(), control.name.size()))
                                                      .arg(needed)
                                                      .arg(height)));
        }
    }

    void statusBarPanels()
    {
        const StatusBarIn status(QLocale(), QDateTime::currentDateTime());
        const QList<ShownPanel>& panels = status.panels;
        QCOMPARE(panels.size(), 4);
        QCOMPARE(panels[0].text, QString("Electric Korvello v1.0 (DEMO)"));
        QCOMPARE(panels[1].text, QString());
        QCOMPARE(panels[0].rect.width(), 250);
        QCOMPARE(panels[1].rect.width(), 250);
        QCOMPARE(panels[2].rect.width(), 40);
        QCOMPARE(panels[3].rect.width(), 75);
        QVERIFY(!panels[2].text.isEmpty() && !panels[3].text.isEmpty());
    }

    // The bar keeps time and date current by itself, waking at each minute
    // boundary, across midnight and the year's end, in the locale's short
    // formats (without seconds, which the panel has no room for).
    void statusBarKeepsTimeAndDate_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("nextWake");
        const QLocale british(QLocale::English, QLocale::UnitedKingdom);
        QTest::newRow("before midnight") << british << QDateTime({2026, 12, 31}, {23, 59, 30}) << "23:59" << "31/12/2026" << 30000;
        QTest::newRow("just after") << british << QDateTime({2027, 1, 1}, {0, 0, 0, 5}) << "00:00" << "01/01/2027" << 59995;
        QTest::newRow("American") << QLocale(QLocale::English, QLocale::UnitedStates) << QDateTime({2024, 3, 7}, {15, 5, 9})
                                  << "3:05 PM" << "3/7/24" << 51000;
        QTest::newRow("C, seconds left out") << QLocale::c() << QDateTime({2024, 3, 7}, {15, 5, 9}) << "15:05" << "7 Mar 2024" << 51000;
    }
    void statusBarKeepsTimeAndDate()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDateTime, now);
        QFETCH(QString, time);
        QFETCH(QString, date);
        QFETCH(int, nextWake);
        const StatusBarIn status(locale, now);
        QCOMPARE(status.panels.size(), 4);
        QCOMPARE(status.panels[2].text, time);
        QCOMPARE(status.panels[3].text, date);
        QCOMPARE(status.nextWake(), nextWake);
    }

    // In every locale the time and the date show whole: the right hour and
    // minute in the locale's own words, every glyph from a font that has it,
    // all ink inside the panel's sunken edge. The panels with text keep their
    // right edges; a 12-hour time widens its panel into the blank one.
    void statusBarInEveryLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("date");
        const QTime evening(22, 48);
        QTest::newRow("C") << QLocale::c() << evening << "22:48" << "28 Oct 2028";
        QTest::newRow("en_US") << QLocale("en_US") << evening << "10:48 PM" << "10/28/28";
        QTest::newRow("en_CA") << QLocale("en_CA") << evening << "10:48 P.M." << "2028-10-28";
        QTest::newRow("de_DE") << QLocale("de_DE") << evening << "22:48" << "28.10.28";
        QTest::newRow("el_GR") << QLocale("el_GR") << evening << "10:48 Μ.Μ." << "28/10/28";
        // Arabic-Indic digits; right-to-left marks after the date's numbers.
        QTest::newRow("ar_EG") << QLocale("ar_EG") << evening << "١٠:٤٨ م" << "٢٨\u200F/١٠\u200F/٢٠٢٨";
        QTest::newRow("ar_EG, after midnight") << QLocale("ar_EG") << QTime(0, 48) << "١٢:٤٨ ص" << "٢٨\u200F/١٠\u200F/٢٠٢٨";
        QTest::newRow("zh_TW, no day period letter") << QLocale("zh_TW") << evening << "22:48" << "2028/10/28";
        QTest::newRow("ko_KR") << QLocale("ko_KR") << evening << "오후 10:48" << "28. 10. 28.";
        QTest::newRow("ja_JP") << QLocale("ja_JP") << evening << "22:48" << "2028/10/28";
    }
    void statusBarInEveryLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QTime, now);
        QFETCH(QString, time);
        QFETCH(QString, date);
        const StatusBarIn status(locale, QDateTime({2028, 10, 28}, now));
        const QList<ShownPanel>& panels = status.panels;
        QCOMPARE(panels.size(), 4);
        QCOMPARE(panels[2].text, time);
        QCOMPARE(panels[3].text, date);
        QCOMPARE(panels[0].rect.right(), 249);
        QCOMPARE(panels[1].rect.left(), 250);
        QCOMPARE(panels[2].rect.left(), panels[1].rect.right() + 1);
        QCOMPARE(panels[3].rect.left(), panels[2].rect.right() + 1);
        QCOMPARE(panels[3].rect.right(), 614);
        QVERIFY(panels[2].rect.width() >= 40);
        QVERIFY(panels[3].rect.width() >= 75);
        for (const ShownPanel& panel : {panels[2], panels[3]}) {
            QVERIFY2(everyGlyphDrawn(panel.text, korvello::testing::statusBarFont()), qPrintable(panel.text));
            const QString problem = status.panelInkProblem(panel);
            QVERIFY2(problem.isEmpty(), qPrintable(panel.text + ": " + problem));
        }
    }

    // A click is a press and a release on the same control: a press dragged
    // off the control and released elsewhere clicks nothing, and neither does
    // a press elsewhere released on the control.
    void dragOffIsNoClick_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("other");
        QTest::newRow("sponsorship banner, off to the strip") << "Picture9" << QPoint(400, 380);
        QTest::newRow("sponsorship banner, off to the status bar") << "Picture9" << QPoint(560, 415);
        QTest::newRow("Enter the Lessons!, off to the panel") << "Command11" << QPoint(400, 250);
    }
    void dragOffIsNoClick()
    {
        QFETCH(QString, control);
        QFETCH(QPoint, other);
        Session session;
        session.startOnMainWindow();
        LiveWindow* main = session.window("Form1");
        const QPoint on = Session::rectOf("Form1", control.toStdString()).center();
        // Through the window, as the desktop delivers them: the release goes
        // to the control that took the press, wherever the pointer is.
        QWindow* window = main->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, on);
        QTest::mouseMove(window, other);
        QTest::mouseRelease(window, Qt::LeftButton, {}, other);
        QTest::mousePress(window, Qt::LeftButton, {}, other);
        QTest::mouseMove(window, on);
        QTest::mouseRelease(window, Qt::LeftButton, {}, on);
        Session::betweenEvents();
        QVERIFY(main->isVisible());
        QVERIFY(!session.window("Form3"));
        QVERIFY(session.shown("Form1", "Picture8"));
    }

    void sponsorshipRoundTripLeavesTheWindowAsItWas()
    {
        Session session;
        session.startOnMainWindow();
        LiveWindow* main = session.window("Form1");
        session.click("Form1", "Command11");
        clickAt(session, tabCentre("SSTab2", 2));
        // Compared as the user sees it, active, with its focus marks; the
        // banner takes the focus with the click that opens the page.
        QVERIFY(QTest::qWaitForWindowActive(main));
        session.tabTo("Form1", "Picture9");
        const QImage before = session.grab("Form1");
        session.click("Form1", "Picture9");
        Session::betweenEvents();
        session.click("Form3", "Command1");
        Session::betweenEvents();
        QVERIFY(main->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(main));
        QCOMPARE(focusedControl(session), QString("Picture9"));
        QCOMPARE(session.currentTab("Form1", "SSTab2"), 2);
        QVERIFY(!session.shown("Form1", "Picture8"));
        QCOMPARE(session.grab("Form1"), before);
    }

    // Every label's lines are the desktop's (tests/LabelLines.h): Qt's own
    // word wrap breaks each caption there, and so does the core with the Qt
    // binding's measure, each line standing where it stood: same text, same
    // place (where the window draws it, to Qt's 1/64 of a pixel), same width.
    void everyLabelBreaksAsTheDesktop()
    {
        using namespace korvello;
        int labels = 0;
        platform::QtMeasure measure;
        for (const FormDesc* form : forms::kProject.forms)
            for (const ControlDesc& control : form->controls) {
                const Label* label = control.as<Label>();
                if (!label)
                    continue;
                ++labels;
                const QByteArray name = QByteArray(control.name.data(), qsizetype(control.name.size()));
                const auto row = std::find_if(testing::kDesktopLabelLines.begin(), testing::kDesktopLabelLines.end(),
                                              [&](const testing::DesktopLabelLines& lines) {
                                                  return lines.form == form->name && lines.label == control.name;
                                              });
                QVERIFY2(row != testing::kDesktopLabelLines.end(), name.constData());
                const QString caption = platform::toQString(label->caption);
                const QFont font = platform::toQFont(label->font);
                const int width = platform::pixelRect(clientArea(control)).width();
                QTextOption option(label->alignment == Alignment::Centre  ? Qt::AlignHCenter
                                   : label->alignment == Alignment::Right ? Qt::AlignRight
                                                                          : Qt::AlignLeft);
                option.setWrapMode(QTextOption::WordWrap);
                QTextLayout wrapped(caption, font);
                wrapped.setTextOption(option);
                wrapped.beginLayout();
                for (QTextLine line = wrapped.createLine(); line.isValid(); line = wrapped.createLine())
                    line.setLineWidth(width);
                wrapped.endLayout();
                const std::vector<TextLine> broken = breakLines(
                    label->caption, width, [&](std::string_view run) { return measure.advance(label->font, run); });
                // Lines in UTF-16 columns, as Qt counts them.
                const auto column = [&](std::size_t bytes) {
                    return int(QString::fromUtf8(label->caption.data(), qsizetype(bytes)).size());
                };
                QCOMPARE(wrapped.lineCount(), int(row->lines.size()));
                QCOMPARE(int(broken.size()), int(row->lines.size()));
                for (int i = 0; i < wrapped.lineCount(); ++i) {
                    const testing::DesktopLine& want = row->lines[std::size_t(i)];
                    const QTextLine line = wrapped.lineAt(i);
                    QVERIFY2(line.textStart() == column(want.start) &&
                                 line.textLength() == column(want.start + want.length) - column(want.start),
                             name.constData());
                    QCOMPARE(line.naturalTextRect().x(), want.x);
                    QCOMPARE(line.naturalTextWidth(), want.width);
                    const TextLine& core = broken[std::size_t(i)];
                    QVERIFY2(core.start == want.start && core.length == want.length, name.constData());
                    QCOMPARE(std::floor(lineLeft(label->alignment, width, core.width) * 64) / 64, want.x);
                    QCOMPARE(core.width, want.width);
                }
            }
        QCOMPARE(labels, int(testing::kDesktopLabelLines.size()));
    }

    // The captions prepared while the splash shows change nothing the main
    // window draws.
    void captionsPreparedWhileTheSplashShows()
    {
        using namespace korvello;
        const FormDesc& form1 = *findForm(forms::kProject, "Form1");
        // Everything but the clock, which may have moved on between the two.
        const auto drawn = [](Session& session) {
            QImage image = session.grab("Form1");
            QPainter(&image).fillRect(Session::rectOf("Form1", "StatusBar1"), Qt::black);
            return image;
        };

        Session inPlace;
        inPlace.startOnMainWindow();
        const QImage drawnInPlace = drawn(inPlace);

        Session session;
        session.runtime().start();
        platform::prepareCaptions(form1);
        for (int pass = 0; platform::preparingCaptions(); ++pass) {
            QVERIFY2(pass < 1000, "the preparation never ends");
            QCoreApplication::processEvents();
        }
        session.tickSplashTimer();
        Session::betweenEvents();
        QCOMPARE(drawn(session), drawnInPlace);
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
