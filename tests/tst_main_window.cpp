// The main window as the user meets it: every control where its description
// puts it, the banner strip's pictures cut to their boxes, the welcome panel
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
#include "platform/qt/Controls.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/Pictures.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/StatusBar.h"
#include "platform/qt/TabbedContainer.h"

#include <QGlyphRun>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QPushButton>

#include <algorithm>

using korvello::testing::Session;
using korvello::testing::StatusBarIn;
using korvello::testing::panelInkProblem;
using korvello::testing::rectInWindow;
using korvello::platform::LiveWindow;

namespace {

// A click where the user would click: on whatever widget lies at `pos` of
// the window, so covers and hidden controls behave as on screen.
void clickAt(QWidget* window, QPoint pos)
{
    QWidget* target = window->childAt(pos);
    QVERIFY2(target, "nothing at that point");
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, pos));
}

QTabBar* tabStrip(Session& session, const char* tabs)
{
    return static_cast<korvello::platform::TabbedContainerWidget*>(session.control("Form1", tabs))->tabStrip();
}

QPoint tabCentre(Session& session, const char* tabs, int tab)
{
    QTabBar* strip = tabStrip(session, tabs);
    return strip->mapTo(strip->window(), strip->tabRect(tab).center());
}

// The names of the controls of `container` that are shown.
QStringList shownIn(Session& session, const char* container)
{
    QStringList shown;
    for (const auto* control : korvello::children(korvello::forms::Form1, container))
        if (session.control("Form1", control->name)->isVisible())
            shown << QString::fromUtf8(control->name.data(), control->name.size());
    return shown;
}

QString focusedControl(Session& session)
{
    LiveWindow* main = session.window("Form1");
    for (const auto& control : korvello::forms::Form1.controls)
        if (QWidget* target = main->focusTarget(control.name); target && target->hasFocus())
            return QString::fromUtf8(control.name.data(), control.name.size());
    return "nothing";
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

    // Every control of every window, in pixels of its window's client area,
    // written out once: picture boxes with a border hold their children 2
    // in, tabbed containers none; the pager 24 below the lesson tabs, pages
    // 8 into the pager. Controls on pages not shown keep their places.
    void controlRectangles_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("Form1.Picture4") << "Form1" << "Picture4" << QRect(0, 352, 633, 49);
        QTest::newRow("Form1.Picture9") << "Form1" << "Picture9" << QRect(498, 362, 121, 25);
        QTest::newRow("Form1.SSTab1") << "Form1" << "SSTab1" << QRect(0, 0, 633, 353);
        QTest::newRow("Form1.Picture8") << "Form1" << "Picture8" << QRect(0, 0, 633, 353);
        QTest::newRow("Form1.Command11") << "Form1" << "Command11" << QRect(490, 306, 129, 33);
        QTest::newRow("Form1.Label33") << "Form1" << "Label33" << QRect(66, 218, 529, 65);
        QTest::newRow("Form1.Label32") << "Form1" << "Label32" << QRect(66, 298, 361, 25);
        QTest::newRow("Form1.Label31") << "Form1" << "Label31" << QRect(66, 194, 529, 25);
        QTest::newRow("Form1.Label30") << "Form1" << "Label30" << QRect(66, 154, 529, 41);
        QTest::newRow("Form1.Label29") << "Form1" << "Label29" << QRect(66, 114, 529, 41);
        QTest::newRow("Form1.Label28") << "Form1" << "Label28" << QRect(66, 90, 513, 25);
        QTest::newRow("Form1.Label27") << "Form1" << "Label27" << QRect(34, 26, 193, 49);
        QTest::newRow("Form1.SSTab2") << "Form1" << "SSTab2" << QRect(0, 24, 633, 329);
        QTest::newRow("Form1.Picture1") << "Form1" << "Picture1" << QRect(8, 32, 593, 313);
        QTest::newRow("Form1.Command1") << "Form1" << "Command1" << QRect(570, 322, 25, 17);
        QTest::newRow("Form1.Label2") << "Form1" << "Label2" << QRect(34, 58, 177, 41);
        QTest::newRow("Form1.Label5") << "Form1" << "Label5" << QRect(74, 178, 417, 17);
        QTest::newRow("Form1.Label7") << "Form1" << "Label7" << QRect(74, 282, 377, 17);
        QTest::newRow("Form1.Label6") << "Form1" << "Label6" << QRect(74, 202, 433, 73);
        QTest::newRow("Form1.Label4") << "Form1" << "Label4" << QRect(162, 114, 273, 41);
        QTest::newRow("Form1.Picture3") << "Form1" << "Picture3" << QRect(8, 32, 593, 313);
        QTest::newRow("Form1.Command3") << "Form1" << "Command3" << QRect(18, 322, 25, 17);
        QTest::newRow("Form1.Command2") << "Form1" << "Command2" << QRect(570, 322, 25, 17);
        QTest::newRow("Form1.Label18") << "Form1" << "Label18" << QRect(58, 274, 505, 49);
        QTest::newRow("Form1.Image1") << "Form1" << "Image1" << QRect(154, 138, 325, 124);
        QTest::newRow("Form1.Label1") << "Form1" << "Label1" << QRect(218, 42, 177, 33);
        QTest::newRow("Form1.Label3") << "Form1" << "Label3" << QRect(58, 82, 505, 57);
        QTest::newRow("Form1.Picture2") << "Form1" << "Picture2" << QRect(8, 32, 593, 313);
        QTest::newRow("Form1.Command5") << "Form1" << "Command5" << QRect(18, 322, 25, 17);
        QTest::newRow("Form1.Command4") << "Form1" << "Command4" << QRect(570, 322, 25, 17);
        QTest::newRow("Form1.Label17") << "Form1" << "Label17" << QRect(58, 266, 505, 65);
        QTest::newRow("Form1.Label16") << "Form1" << "Label16" << QRect(58, 82, 505, 49);
        QTest::newRow("Form1.Image2") << "Form1" << "Image2" << QRect(114, 138, 402, 123);
        QTest::newRow("Form1.Label8") << "Form1" << "Label8" << QRect(226, 42, 177, 33);
        QTest::newRow("Form1.Picture5") << "Form1" << "Picture5" << QRect(8, 32, 593, 313);
        QTest::newRow("Form1.Command7") << "Form1" << "Command7" << QRect(18, 322, 25, 17);
        QTest::newRow("Form1.Command6") << "Form1" << "Command6" << QRect(570, 322, 25, 17);
        QTest::newRow("Form1.Label19") << "Form1" << "Label19" << QRect(58, 258, 505, 65);
        QTest::newRow("Form1.Label15") << "Form1" << "Label15" << QRect(58, 90, 497, 17);
        QTest::newRow("Form1.Image3") << "Form1" << "Image3" << QRect(90, 114, 426, 135);
        QTest::newRow("Form1.Label9") << "Form1" << "Label9" << QRect(218, 42, 177, 33);
        QTest::newRow("Form1.Picture6") << "Form1" << "Picture6" << QRect(8, 32, 593, 313);
        QTest::newRow("Form1.Command9") << "Form1" << "Command9" << QRect(570, 322, 25, 17);
        QTest::newRow("Form1.Command8") << "Form1" << "Command8" << QRect(18, 322, 25, 17);
        QTest::newRow("Form1.Label21") << "Form1" << "Label21" << QRect(58, 258, 497, 49);
        QTest::newRow("Form1.Label20") << "Form1" << "Label20" << QRect(58, 98, 497, 17);
        QTest::newRow("Form1.Label10") << "Form1" << "Label10" << QRect(218, 50, 177, 33);
        QTest::newRow("Form1.Image4") << "Form1" << "Image4" << QRect(74, 122, 461, 125);
        QTest::newRow("Form1.Picture7") << "Form1" << "Picture7" << QRect(8, 32, 593, 313);
        QTest::newRow("Form1.Command10") << "Form1" << "Command10" << QRect(18, 322, 25, 17);
        QTest::newRow("Form1.Label24") << "Form1" << "Label24" << QRect(74, 274, 457, 41);
        QTest::newRow("Form1.Label26") << "Form1" << "Label26" << QRect(162, 114, 273, 41);
        QTest::newRow("Form1.Label25") << "Form1" << "Label25" << QRect(74, 194, 457, 73);
        QTest::newRow("Form1.Label23") << "Form1" << "Label23" << QRect(74, 170, 417, 17);
        QTest::newRow("Form1.Label22") << "Form1" << "Label22" << QRect(34, 58, 177, 41);
        QTest::newRow("Form1.Label14") << "Form1" << "Label14" << QRect(136, 176, 353, 25);
        QTest::newRow("Form1.Label13") << "Form1" << "Label13" << QRect(136, 176, 353, 25);
        QTest::newRow("Form1.Label12") << "Form1" << "Label12" << QRect(136, 176, 353, 25);
        QTest::newRow("Form1.Label11") << "Form1" << "Label11" << QRect(136, 176, 353, 25);
        QTest::newRow("Form1.StatusBar1") << "Form1" << "StatusBar1" << QRect(0, 400, 633, 27);
        QTest::newRow("Form2.Image1") << "Form2" << "Image1" << QRect(0, 0, 395, 295);
        QTest::newRow("Form3.Command1") << "Form3" << "Command1" << QRect(328, 216, 33, 65);
        QTest::newRow("Form3.Image1") << "Form3" << "Image1" << QRect(0, 0, 400, 300);
    }
    void controlRectangles()
    {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(QRect, rect);
        Session session;
        if (form == "Form2") {
            session.runtime().start();
        } else {
            session.startOnMainWindow();
            if (form == "Form3")
                session.click("Form1", "Picture9");
        }
        QCOMPARE(rectInWindow(session.control(form.toStdString(), control.toStdString())), rect);
    }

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
        for (const auto& control : korvello::forms::Form1.controls)
            QVERIFY(main->controlWidget(control.name));
    }

    // Only the top-left 629x45 of the strip's picture and 121x25 of the
    // banner's show, and the strip lies over the last row of the lesson book
    // and the first of the status bar. The strip has the keyboard as the
    // window opens; its focus mark is taken away first.
    void bannerStripPixels()
    {
        Session session;
        session.startOnMainWindow();
        if (QWidget* focused = session.window("Form1")->focusWidget())
            focused->clearFocus();
        const QImage shown = session.window("Form1")->grab().toImage().convertToFormat(QImage::Format_RGB32);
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
        LiveWindow* main = session.window("Form1");
        main->setControlShown(*korvello::findControl(korvello::forms::Form1, "SSTab1"), false);
        const QImage withoutBook = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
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
        LiveWindow* main = session.window("Form1");
        const QImage shown = main->grab().toImage();
        for (int x = 2; x < 631; ++x)
            for (int y = 2; y < 20; ++y)
                QCOMPARE(shown.pixelColor(x, y), QColor(Qt::white));

        clickAt(main, tabCentre(session, "SSTab1", 2));
        clickAt(main, tabCentre(session, "SSTab2", 3));
        clickAt(main, {300, 200});
        QCOMPARE(session.currentTab("Form1", "SSTab1"), 0);
        QCOMPARE(session.currentTab("Form1", "SSTab2"), 0);
        QVERIFY(session.control("Form1", "Picture8")->isVisible());

        clickAt(main, rectInWindow(session.control("Form1", "Command11")).center());
        QVERIFY(!session.control("Form1", "Picture8")->isVisible());
        QCOMPARE(shownIn(session, "SSTab1"), QStringList{"SSTab2"});
        QCOMPARE(shownIn(session, "Picture1"), (QStringList{"Command1", "Label2", "Label5", "Label7", "Label6", "Label4"}));

        clickAt(main, tabCentre(session, "SSTab1", 2));
        QCOMPARE(session.currentTab("Form1", "SSTab1"), 2);
        clickAt(main, tabCentre(session, "SSTab1", 0));
        QVERIFY(!session.control("Form1", "Picture8")->isVisible());
    }

    // Selected while the panel is shown, another lesson
    // hides the panel with its tab; the panel returns with tab 0.
    void welcomePanelGoesWithItsTab()
    {
        Session session;
        session.startOnMainWindow();
        session.chooseTab("Form1", "SSTab1", 3);
        QVERIFY(!session.control("Form1", "Picture8")->isVisible());
        QCOMPARE(shownIn(session, "SSTab1"), QStringList{"Label13"});
        session.chooseTab("Form1", "SSTab1", 0);
        QVERIFY(session.control("Form1", "Picture8")->isVisible());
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
        LiveWindow* main = session.window("Form1");
        session.click("Form1", "Command11");
        clickAt(main, tabCentre(session, "SSTab2", page));
        QCOMPARE(session.currentTab("Form1", "SSTab2"), page);
        auto* widget = qobject_cast<QPushButton*>(session.control("Form1", button.toStdString()));
        QVERIFY(widget && widget->isVisible());
        QCOMPARE(widget->text(), caption);
        clickAt(main, rectInWindow(widget).center());
        QCOMPARE(session.currentTab("Form1", "SSTab2"), target);
        QVERIFY(!widget->isVisible());
    }

    void pagesTurnedByTabsAndButtons()
    {
        Session session;
        session.startOnMainWindow();
        LiveWindow* main = session.window("Form1");
        session.click("Form1", "Command11");
        const auto page = [&] { return session.currentTab("Form1", "SSTab2"); };
        for (const char* forward : {"Command1", "Command2", "Command4", "Command6", "Command9"})
            session.click("Form1", forward);
        QCOMPARE(page(), 5);
        QCOMPARE(shownIn(session, "Picture7").filter("Command"), QStringList{"Command10"});
        clickAt(main, tabCentre(session, "SSTab2", 3));
        session.click("Form1", "Command7");
        QCOMPARE(page(), 2);
        clickAt(main, tabCentre(session, "SSTab2", 3));
        session.click("Form1", "Command6");
        QCOMPARE(page(), 4);
        clickAt(main, tabCentre(session, "SSTab2", 4)); // the page already shown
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
        LiveWindow* main = session.window("Form1");
        session.click("Form1", "Command11");
        session.click("Form1", "Command1");
        session.click("Form1", "Command2");
        session.click("Form1", "Command4");
        session.click("Form1", "Command6"); // page "4"
        clickAt(main, tabCentre(session, "SSTab1", lesson));
        QCOMPARE(shownIn(session, "SSTab1"), QStringList{notice});
        QCOMPARE(tabStrip(session, "SSTab1")->tabText(lesson), QString("Lesson %1").arg(lesson + 1));
        clickAt(main, tabCentre(session, "SSTab1", 0));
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
            main->focusTarget("SSTab1")->setFocus();
        }
        QStringList forward{focusedControl(session)};
        for (int step = 1; step < order.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward << focusedControl(session);
        }
        QCOMPARE(forward, order);
        QStringList backward{focusedControl(session)};
        for (int step = 1; step < order.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backward << focusedControl(session);
        }
        std::reverse(order.begin(), order.end());
        QCOMPARE(backward, order);
    }

    // Every control the Tab key reaches shows on screen that it has the
    // focus: its rectangle differs from the window with no focus at all.
    // The keyboard passes by the controls beneath the welcome panel, whose
    // marks it would hide.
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
        QApplication::focusWidget()->clearFocus();
        const QImage unfocused = main->grab().toImage();
        main->focusTarget(first.toStdString())->setFocus(Qt::TabFocusReason);
        QStringList unmarked;
        do {
            const QRect drawn = rectInWindow(session.control("Form1", focusedControl(session).toStdString()));
            if (main->grab(drawn).toImage() == unfocused.copy(drawn))
                unmarked << focusedControl(session);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } while (focusedControl(session) != first);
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
        QWidget* under = session.window("Form1")->childAt(at);
        QVERIFY(under);
        QCOMPARE(under->cursor().shape() == Qt::PointingHandCursor, hand);
    }

    // With the fonts the program really uses, no line of any label falls
    // below its bottom edge.
    void everyTextFitsItsLabel()
    {
        Session session;
        session.startOnMainWindow();
        for (const auto& control : korvello::forms::Form1.controls) {
            const auto* label = dynamic_cast<korvello::platform::LabelWidget*>(session.control("Form1", control.name));
            if (!control.as<korvello::Label>())
                continue;
            QVERIFY(label);
            QVERIFY2(label->textHeight() <= label->textRect().height(),
                     qPrintable(QString("%1 needs %2 pixels, has %3")
                                    .arg(QString::fromUtf8(control.name.data(), control.name.size()))
                                    .arg(label->textHeight())
                                    .arg(label->textRect().height())));
        }
    }

    void statusBarPanels()
    {
        Session session;
        session.startOnMainWindow();
        const QList<QLabel*> panels = session.control("Form1", "StatusBar1")->findChildren<QLabel*>();
        QCOMPARE(panels.size(), 4);
        QCOMPARE(panels[0]->text(), QString("Electric Korvello v1.0 (DEMO)"));
        QCOMPARE(panels[1]->text(), QString());
        QCOMPARE(panels[0]->width(), 250);
        QCOMPARE(panels[1]->width(), 250);
        QCOMPARE(panels[2]->width(), 40);
        QCOMPARE(panels[3]->width(), 75);
        QVERIFY(!panels[2]->text().isEmpty() && !panels[3]->text().isEmpty());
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
        QVERIFY(status.bar);
        QCOMPARE(status.panels[2]->text(), time);
        QCOMPARE(status.panels[3]->text(), date);
        QCOMPARE(status.bar->minuteTimer().interval(), nextWake);
        QVERIFY(status.bar->minuteTimer().isActive());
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
        QVERIFY(status.bar);
        const QList<QLabel*>& panels = status.panels;
        QCOMPARE(panels[2]->text(), time);
        QCOMPARE(panels[3]->text(), date);
        QCOMPARE(rectInWindow(panels[0]).right(), 249);
        QCOMPARE(rectInWindow(panels[1]).left(), 250);
        QCOMPARE(rectInWindow(panels[2]).left(), rectInWindow(panels[1]).right() + 1);
        QCOMPARE(rectInWindow(panels[3]).left(), rectInWindow(panels[2]).right() + 1);
        QCOMPARE(rectInWindow(panels[3]).right(), 614);
        QVERIFY(panels[2]->width() >= 40);
        QVERIFY(panels[3]->width() >= 75);
        for (QLabel* panel : {panels[2], panels[3]}) {
            QVERIFY2(everyGlyphDrawn(panel->text(), panel->font()), qPrintable(panel->text()));
            const QString problem = panelInkProblem(panel);
            QVERIFY2(problem.isEmpty(), qPrintable(panel->text() + ": " + problem));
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
        const QPoint on = rectInWindow(session.control("Form1", control.toStdString())).center();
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
        QVERIFY(session.control("Form1", "Picture8")->isVisible());
    }

    void sponsorshipRoundTripLeavesTheWindowAsItWas()
    {
        Session session;
        session.startOnMainWindow();
        LiveWindow* main = session.window("Form1");
        session.click("Form1", "Command11");
        clickAt(main, tabCentre(session, "SSTab2", 2));
        // Compared as the user sees it, active, with its focus marks; the
        // banner takes the focus with the click that opens the page.
        QVERIFY(QTest::qWaitForWindowActive(main));
        QWidget* focused = session.control("Form1", "Picture9");
        focused->setFocus();
        const QImage before = main->grab().toImage();
        session.click("Form1", "Picture9");
        session.click("Form3", "Command1");
        Session::betweenEvents();
        QVERIFY(main->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(main));
        QCOMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(session.currentTab("Form1", "SSTab2"), 2);
        QVERIFY(!session.control("Form1", "Picture8")->isVisible());
        QCOMPARE(main->grab().toImage(), before);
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
            QImage image = session.window("Form1")->grab().toImage();
            QPainter(&image).fillRect(session.control("Form1", "StatusBar1")->geometry(), Qt::black);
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
