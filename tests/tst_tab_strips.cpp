// The two tab strips as the user meets them: the lesson tabs along the top of
// SSTab1 and the page tabs down the right of SSTab2, found and clicked where
// they are drawn on the main window, the current tab joined to its page and
// told apart at a glance, the raised page frames, the focus mark, the arrow
// keys and the mouse wheel.

#include "Session.h"

#include <QWheelEvent>

using korvello::platform::LiveWindow;
using korvello::testing::Session;

namespace {

struct Strip {
    const char* name;
    int tabs;
    bool right; // down the right edge; else along the top
    QPoint face; // a point of the page's own face, beside the pages
};

const Strip kLessons{"SSTab1", 5, false, {300, 22}};
const Strip kPages{"SSTab2", 6, true, {4, 200}};

const Strip& strip(const QString& name) { return name == kLessons.name ? kLessons : kPages; }

// The tab's rectangle in the client area as a screen reader is told it,
// which is where the core takes a click for it.
QRect tabInWindow(Session& session, const Strip& strip, int tab)
{
    const std::string key = std::string(strip.name) + "/tab/" + std::to_string(tab);
    const korvello::AccessibleNode* node = korvello::findAccessible(session.model("Form1").accessibleTree(), key);
    if (!node)
        qFatal("no %s", key.c_str());
    return {node->bounds.left, node->bounds.top, node->bounds.width, node->bounds.height};
}

// The main window with the welcome panel dismissed: both strips in view.
void openLessons(Session& session)
{
    session.startOnMainWindow();
    session.click("Form1", "Command11");
    Session::betweenEvents();
}

QImage shown(Session& session) { return session.grab("Form1"); }

int lightness(const QImage& image, QPoint at) { return QColor(image.pixel(at)).lightness(); }

// The part `strip` of `image` with the current tab, which overlaps its
// neighbours by two pixels, blacked out.
QImage without(const QImage& image, const QRect& strip, const QRect& tab)
{
    QImage part = image.copy(strip);
    part.fill(Qt::black);
    QImage rest = image.copy(strip);
    const QRect hidden = tab.adjusted(-2, -2, 2, 2).translated(-strip.topLeft());
    for (int y = hidden.top(); y <= hidden.bottom(); ++y)
        for (int x = hidden.left(); x <= hidden.right(); ++x)
            if (rest.rect().contains(x, y))
                rest.setPixel(x, y, part.pixel(x, y));
    return rest;
}

// A point `along` pixels along the tab from its start and `across` pixels in
// from the strip's outer edge.
QPoint inTab(const QRect& tab, bool right, int along, int across)
{
    return right ? QPoint(tab.right() - across, tab.top() + along) : QPoint(tab.left() + along, tab.top() + across);
}

} // namespace

class TabStripsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Session::prepareApplication(); }

    // Each tab where it is drawn, in window pixels: the tabs share the whole
    // strip, 633 pixels over five lesson tabs and 329 over six page tabs,
    // and the outline drawn (lit start side, shaded end side) lies on the
    // rectangle a click selects.
    void tabsWhereTheyAreDrawn_data()
    {
        QTest::addColumn<QString>("strip");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("Lesson 1") << "SSTab1" << 0 << QRect(0, 0, 126, 20);
        QTest::newRow("Lesson 2") << "SSTab1" << 1 << QRect(126, 0, 127, 20);
        QTest::newRow("Lesson 3") << "SSTab1" << 2 << QRect(253, 0, 126, 20);
        QTest::newRow("Lesson 4") << "SSTab1" << 3 << QRect(379, 0, 127, 20);
        QTest::newRow("Lesson 5 to the right edge") << "SSTab1" << 4 << QRect(506, 0, 127, 20);
        QTest::newRow("Intro") << "SSTab2" << 0 << QRect(613, 24, 20, 54);
        QTest::newRow("1") << "SSTab2" << 1 << QRect(613, 78, 20, 55);
        QTest::newRow("2") << "SSTab2" << 2 << QRect(613, 133, 20, 55);
        QTest::newRow("3") << "SSTab2" << 3 << QRect(613, 188, 20, 55);
        QTest::newRow("4") << "SSTab2" << 4 << QRect(613, 243, 20, 55);
        QTest::newRow("End to the bottom edge") << "SSTab2" << 5 << QRect(613, 298, 20, 55);
    }
    void tabsWhereTheyAreDrawn()
    {
        QFETCH(QString, strip);
        QFETCH(int, tab);
        QFETCH(QRect, rect);
        const Strip& s = ::strip(strip);
        Session session;
        openLessons(session);
        QCOMPARE(tabInWindow(session, s, tab), rect);

        // With a tab two away current, this one is drawn plainly.
        session.chooseTab("Form1", s.name, (tab + 2) % s.tabs);
        const QImage image = shown(session);
        const int face = lightness(image, s.face);
        const int length = s.right ? rect.height() : rect.width();
        QVERIFY(lightness(image, inTab(rect, s.right, 0, 10)) > face);
        QVERIFY(lightness(image, inTab(rect, s.right, length - 2, 10)) < face);

        session.clickAt("Form1", rect.center());
        QCOMPARE(session.currentTab("Form1", s.name), tab);
    }

    // The current tab reaches the strip's outer edge, has the page's face and
    // covers the page frame's edge, so tab and page are one surface; the
    // others stand back, in a face clearly darker, on an unbroken frame edge.
    void currentTabJoinsItsPage_data()
    {
        QTest::addColumn<QString>("strip");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("other");
        QTest::newRow("Lesson 3") << "SSTab1" << 2 << 0;
        QTest::newRow("Lesson 1") << "SSTab1" << 0 << 4;
        QTest::newRow("Lesson 5") << "SSTab1" << 4 << 1;
        QTest::newRow("page 3") << "SSTab2" << 3 << 1;
        QTest::newRow("Intro") << "SSTab2" << 0 << 5;
        QTest::newRow("End") << "SSTab2" << 5 << 2;
    }
    void currentTabJoinsItsPage()
    {
        QFETCH(QString, strip);
        QFETCH(int, current);
        QFETCH(int, other);
        const Strip& s = ::strip(strip);
        Session session;
        openLessons(session);
        session.chooseTab("Form1", s.name, current);
        const QImage image = shown(session);
        const QRgb face = image.pixel(s.face);
        const QRect raised = tabInWindow(session, s, current);
        const QRect back = tabInWindow(session, s, other);
        const int length = s.right ? raised.height() : raised.width();

        for (int along = 2; along < length - 2; ++along)
            for (int across = 20; across < 22; ++across)
                QVERIFY2(image.pixel(inTab(raised, s.right, along, across)) == face,
                         qPrintable(QString("a line between the tab and its page %1 pixels along").arg(along)));
        const QPoint frameEdge = inTab(back, s.right, 20, 20);
        QVERIFY(image.pixel(frameEdge) != face);

        QCOMPARE(image.pixel(inTab(raised, s.right, 5, 10)), face);
        QVERIFY(lightness(image, s.face) - lightness(image, inTab(back, s.right, 5, 10)) >= 20);
        QVERIFY(image.pixel(inTab(raised, s.right, 20, 0)) != face);
        QCOMPARE(image.pixel(inTab(back, s.right, 20, 0)), face);
    }

    // Both page frames are raised: lit along the top and the left, shaded
    // along the bottom and the right (whose last row the banner strip covers).
    void pageFramesAreRaised_data()
    {
        QTest::addColumn<QString>("strip");
        QTest::addColumn<QPoint>("top");
        QTest::addColumn<QPoint>("left");
        QTest::addColumn<QPoint>("bottom");
        QTest::addColumn<QPoint>("right");
        QTest::newRow("the lesson book") << "SSTab1" << QPoint(60, 20) << QPoint(0, 200) << QPoint(300, 351)
                                         << QPoint(632, 200);
        QTest::newRow("the pager") << "SSTab2" << QPoint(300, 24) << QPoint(0, 200) << QPoint(300, 351)
                                   << QPoint(612, 100);
    }
    void pageFramesAreRaised()
    {
        QFETCH(QString, strip);
        QFETCH(QPoint, top);
        QFETCH(QPoint, left);
        QFETCH(QPoint, bottom);
        QFETCH(QPoint, right);
        const Strip& s = ::strip(strip);
        Session session;
        openLessons(session);
        if (!s.right)
            session.chooseTab("Form1", "SSTab1", 2); // a page that shows the whole frame
        const QImage image = shown(session);
        const int face = lightness(image, s.face);
        QVERIFY(lightness(image, top) > face);
        QVERIFY(lightness(image, left) > face);
        QVERIFY(lightness(image, bottom) < face);
        QVERIFY(lightness(image, right) < face);
    }

    // While a strip has the focus its current tab carries a mark, and only
    // that tab changes.
    void focusMarkOnTheCurrentTab()
    {
        Session session;
        openLessons(session);
        LiveWindow* main = session.window("Form1");
        QVERIFY(QTest::qWaitForWindowActive(main));
        session.chooseTab("Form1", "SSTab2", 2);
        session.tabTo("Form1", kLessons.name);
        const QImage lessonsFocused = shown(session);
        session.tabTo("Form1", kPages.name);
        const QImage pagesFocused = shown(session);

        const QRect lesson = tabInWindow(session, kLessons, 0);
        const QRect page = tabInWindow(session, kPages, 2);
        QVERIFY(lessonsFocused.copy(lesson) != pagesFocused.copy(lesson));
        QVERIFY(lessonsFocused.copy(page) != pagesFocused.copy(page));
        const QRect lessonStrip(0, 0, 633, 20);
        const QRect pageStrip(613, 24, 20, 328);
        QCOMPARE(without(lessonsFocused, lessonStrip, lesson), without(pagesFocused, lessonStrip, lesson));
        QCOMPARE(without(lessonsFocused, pageStrip, page), without(pagesFocused, pageStrip, page));
    }

    // While a strip has the focus, Left and Right turn its tabs as clicks
    // would, and stop at the ends; with Alt held they are the desktop's.
    void arrowKeysTurnTabs_data()
    {
        QTest::addColumn<QString>("strip");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        const int none = Qt::NoModifier;
        QTest::newRow("next lesson") << "SSTab1" << 0 << int(Qt::Key_Right) << none << 1;
        QTest::newRow("previous lesson") << "SSTab1" << 3 << int(Qt::Key_Left) << none << 2;
        QTest::newRow("no lesson before the first") << "SSTab1" << 0 << int(Qt::Key_Left) << none << 0;
        QTest::newRow("next page") << "SSTab2" << 2 << int(Qt::Key_Right) << none << 3;
        QTest::newRow("no page after the last") << "SSTab2" << 5 << int(Qt::Key_Right) << none << 5;
        QTest::newRow("Alt+Right the desktop's") << "SSTab1" << 0 << int(Qt::Key_Right) << int(Qt::AltModifier) << 0;
    }
    void arrowKeysTurnTabs()
    {
        QFETCH(QString, strip);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        const Strip& s = ::strip(strip);
        Session session;
        openLessons(session);
        session.chooseTab("Form1", s.name, from);
        session.tabTo("Form1", s.name);
        session.key("Form1", Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        Session::betweenEvents();
        QCOMPARE(session.currentTab("Form1", s.name), to);
        if (s.right) {
            const char* const pages[] = {"Picture1", "Picture3", "Picture2", "Picture5", "Picture6", "Picture7"};
            QVERIFY(session.shown("Form1", pages[to]));
        }
    }

    // The wheel over either strip, up or down, over any tab, changes nothing.
    void wheelTurnsNothing_data()
    {
        QTest::addColumn<QString>("strip");
        QTest::newRow("lesson tabs") << "SSTab1";
        QTest::newRow("page tabs") << "SSTab2";
    }
    void wheelTurnsNothing()
    {
        QFETCH(QString, strip);
        const Strip& s = ::strip(strip);
        Session session;
        openLessons(session);
        LiveWindow* main = session.window("Form1");
        session.chooseTab("Form1", "SSTab2", 2);
        const QImage before = shown(session);
        for (int tab = 0; tab < s.tabs; ++tab)
            for (const int delta : {120, -120, 360, -360}) {
                const QPointF pos = tabInWindow(session, s, tab).center();
                QWheelEvent wheel(pos, main->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(main, &wheel);
                QCOMPARE(session.currentTab("Form1", "SSTab1"), 0);
                QCOMPARE(session.currentTab("Form1", "SSTab2"), 2);
            }
        QCOMPARE(shown(session), before);
    }
};

QTEST_MAIN(TabStripsTest)
#include "tst_tab_strips.moc"
