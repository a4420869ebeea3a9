// The tree a screen reader walks, checked in the program itself: every node
// of the core's tree in it once and no other, each child's parent the node
// that lists it, and the roles and names of one control of each kind. The
// desktop test reads the same tree over AT-SPI; this one names the node
// where the tree breaks.

#include "Session.h"

#include "model/AccessibleTree.h"
#include "platform/qt/Accessibility.h"

#include <QAccessible>

#include <set>

using korvello::testing::Session;

namespace {

// Walks the tree below `node`; gives the first broken link, or nothing.
QString brokenLink(QAccessibleInterface* node, std::set<QAccessibleInterface*>& reached)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        const QString where = node->text(QAccessible::Name) + "/" + QString::number(i);
        if (!child)
            return where + " is null";
        if (!reached.insert(child).second)
            return where + " is listed twice";
        if (child->parent() != node)
            return where + "'s parent is not the node that lists it";
        if (node->indexOfChild(child) != i)
            return where + " is at another index";
        if (const QString broken = brokenLink(child, reached); !broken.isEmpty())
            return broken;
    }
    return {};
}

// The object a screen reader reaches for the control; the test ends where
// there is none.
QAccessibleInterface* of(Session& session, const char* form, const char* control)
{
    QAccessibleInterface* node = session.window(form)->accessible().object(control);
    if (!node)
        qFatal("%s.%s is not in the tree", form, control);
    return node;
}

// Every key below `node` of the core's tree.
void keysBelow(const korvello::AccessibleNode& node, std::vector<std::string>& keys)
{
    for (const korvello::AccessibleNode& child : node.children) {
        keys.push_back(child.key);
        keysBelow(child, keys);
    }
}

} // namespace

class AccessibleTreeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Session::prepareApplication(); }

    // The welcome panel covers the whole lesson book, tabs and all; on a
    // lesson page the pager's hidden pages are not read.
    void everyControlOnceWithItsParent_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("clicks");
        QTest::newRow("splash") << "Form2" << QStringList();
        QTest::newRow("welcome panel") << "Form1" << QStringList();
        QTest::newRow("lesson page") << "Form1" << QStringList({"Command11", "Command1"});
        QTest::newRow("sponsorship page") << "Form3" << QStringList({"Picture9"});
    }
    void everyControlOnceWithItsParent()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, clicks);
        Session session;
        session.startOnMainWindow();
        if (form == "Form2")
            session.runtime().show({"Form2"});
        for (const QString& control : clicks)
            session.click("Form1", control.toStdString());
        korvello::platform::LiveWindow* window = session.window(form.toStdString());
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
        QCOMPARE(root->role(), QAccessible::Window);

        std::set<QAccessibleInterface*> reached;
        QCOMPARE(brokenLink(root, reached), QString());
        // Each node of the core's tree is one object reached, and every
        // object reached is one of them.
        korvello::platform::AccessibleBridge& bridge = window->accessible();
        std::vector<std::string> keys;
        keysBelow(bridge.tree(), keys);
        QCOMPARE(reached.size(), keys.size());
        for (const std::string& key : keys)
            QVERIFY2(reached.count(bridge.object(key)), key.c_str());
    }

    void rolesAndNames_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("a label") << "Label27" << int(QAccessible::StaticText) << "Welcome!";
        QTest::newRow("a button") << "Command11" << int(QAccessible::Button) << "Enter the Lessons!";
        QTest::newRow("a picture box with a picture") << "Picture4" << int(QAccessible::Graphic)
                                                      << "Banner strip: Electric KORVELLO by Jaro Vellinger";
        QTest::newRow("a picture box without one") << "Picture8" << int(QAccessible::Pane) << "";
        // These two on the pager's first page, past the welcome panel.
        QTest::newRow("an image") << "Image1" << int(QAccessible::Graphic)
                                  << "Notation and tablature of the 1st pattern";
        QTest::newRow("a tabbed container") << "SSTab2" << int(QAccessible::Pane) << "";
        QTest::newRow("the status bar") << "StatusBar1" << int(QAccessible::StatusBar) << "";
    }
    void rolesAndNames()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        Session session;
        session.startOnMainWindow();
        if (control == "Image1" || control == "SSTab2") {
            session.click("Form1", "Command11");
            session.click("Form1", "Command1");
            Session::betweenEvents();
        }
        QAccessibleInterface* node = of(session, "Form1", control.toUtf8().constData());
        QCOMPARE(int(node->role()), role);
        QCOMPARE(node->text(QAccessible::Name), name);
    }

    // A borderless window is named after its full-window picture, not its
    // title, which no one sees on it; the main window keeps its caption.
    void windowNames()
    {
        Session session;
        session.runtime().start();
        QCOMPARE(QAccessible::queryAccessibleInterface(session.window("Form2"))->text(QAccessible::Name),
                 QString("Korvello DEMO splash"));
        QCOMPARE(session.window("Form2")->windowTitle(), QString("Form2"));
        session.tickSplashTimer();
        Session::betweenEvents();
        QCOMPARE(QAccessible::queryAccessibleInterface(session.window("Form1"))->text(QAccessible::Name),
                 QString("Korvello DEMO"));
        session.click("Form1", "Picture9");
        QCOMPARE(QAccessible::queryAccessibleInterface(session.window("Form3"))->text(QAccessible::Name),
                 QString("Sponsorship page"));
    }

    // A page reads from its title down to its buttons, left before right.
    void readingOrder()
    {
        Session session;
        session.startOnMainWindow();
        session.click("Form1", "Command11");
        session.click("Form1", "Command1");
        QAccessibleInterface* page = of(session, "Form1", "Picture3");
        QStringList read;
        for (int i = 0; i < page->childCount(); ++i)
            read << page->child(i)->text(QAccessible::Name);
        QCOMPARE(read.size(), 6);
        QCOMPARE(read.first(), QString("1st Pattern"));
        QCOMPARE(read.indexOf("Notation and tablature of the 1st pattern"), 2);
        QCOMPARE(read.mid(4), QStringList({"<<", ">>"}));
    }

    // What can be pressed is pressed by its action, as a click would.
    void pressActions()
    {
        Session session;
        session.startOnMainWindow();
        QAccessibleInterface* enter = of(session, "Form1", "Command11");
        QVERIFY(enter->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        enter->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!session.ownVisible("Form1", "Picture8"));

        QVERIFY(!of(session, "Form1", "Picture4")->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        of(session, "Form1", "Picture9")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        Session::betweenEvents();
        QVERIFY(session.window("Form3") && session.window("Form3")->isVisible());
        QVERIFY(!session.window("Form1")->isVisible());
    }
};

QTEST_MAIN(AccessibleTreeTest)
#include "tst_accessible_tree.moc"
