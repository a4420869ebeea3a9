// The description rules without a display or the Qt binding: units,
// lookups, stacking, keyboard order, what is shown, client areas, validation,
// and the window flow's arithmetic and order of actions against a recording
// runtime.

#include "flow/WindowFlow.h"
#include "forms/Forms.h"
#include "model/Rules.h"
#include "model/Units.h"

#include <QRectF>
#include <QTest>

#include <map>
#include <set>

using namespace korvello;

namespace {

// Records every call; windows have the outer sizes given, and title bars
// where named.
class RecordingRuntime : public Runtime {
public:
    // In twips, fifteen to the pixel, so the default screen of 12000 by 9000 is 800 by 600 pixels.
    // A test that needs another monitor overwrites it before running the flow.
    RectTwips screen{0, 0, 12000, 9000};
    // Keyed by form name. outerSize reads it with at(), which throws for a name that was never
    // entered, so a test must enter the size of any form the flow is going to centre.
    std::map<std::string, SizeTwips> outer;
    std::set<std::string> titled;
    // One line per call, oldest first. Tests compare the whole list, so an extra, missing or
    // reordered action fails just as a wrong one does.
    QStringList calls;

    void show(FormRef f) override { record("show", f.name); }
    // Logged as "visible", not "show", so that a test can tell bringing back a hidden form from
    // showing one through show().
    void setFormVisible(FormRef f, bool v) override { record(v ? "visible" : "hide", f.name); }
    void destroy(FormRef f) override { record("destroy", f.name); }
    SizeTwips outerSize(FormRef f) const override { return outer.at(std::string(f.name)); }
    bool hasTitleBar(FormRef f) const override { return titled.contains(std::string(f.name)); }
    void setLeft(FormRef f, double t) override { record("left", f.name, t); }
    void setTop(FormRef f, double t) override { record("top", f.name, t); }
    RectTwips screenArea(FormRef) const override { return screen; }
    void setControlVisible(ControlRef c, bool v) override
    {
        // Uses the same verbs as the form calls, but names the target as "Form.Control": "hide
        // Form1.Picture8" hides a control, "hide Form1" the form.
        record(v ? "visible" : "hide", std::string(c.form) + "." + std::string(c.name));
    }
    void setCurrentTab(TabsRef c, int tab) override
    {
        record("tab", std::string(c.form) + "." + std::string(c.name), tab);
    }
    void setTimerInterval(TimerRef c, int ms) override
    {
        record("interval", std::string(c.form) + "." + std::string(c.name), ms);
    }

private:
    // The length goes along with the pointer because a string_view need not end in a null
    // character.
    void record(const char* what, std::string_view who) { calls << QString("%1 %2").arg(what, QString::fromUtf8(who.data(), who.size())); }
    void record(const char* what, std::string_view who, double value)
    {
        // The default number format drops a trailing ".0" and keeps a fraction, so 3045.0 is
        // logged as "3045" and 3052.5 as "3052.5". Tab numbers and intervals pass through here as
        // doubles and still read as whole numbers.
        calls << QString("%1 %2 %3").arg(what, QString::fromUtf8(who.data(), who.size())).arg(value);
    }
};

// Every control visible, every tabbed container on the tab given.
class States : public ControlStates {
public:
    // Holds views, not copies of the names, so the text inserted must outlive this object. The
    // tests insert string literals.
    std::set<std::string_view> hidden;
    std::map<std::string_view, int> tabs;
    // Answers for the control's own flag alone. That a hidden container or an unselected tab also
    // hides what lies inside is for the rules under test to work out.
    bool visible(std::string_view c) const override { return !hidden.contains(c); }
    int currentTab(std::string_view c) const override { return tabs.contains(c) ? tabs.at(c) : 0; }
};

// Keeps the order of the list, since order is what the stacking and keyboard tests compare. The
// pointers must not be null.
QStringList names(const std::vector<const ControlDesc*>& controls)
{
    QStringList result;
    for (const ControlDesc* control : controls)
        result << QString::fromUtf8(control->name.data(), control->name.size());
    return result;
}

// For names a test relies on being there. A misspelt one ends the whole run through qFatal instead
// of passing a null on into a comparison.
const ControlDesc& control(const FormDesc& form, std::string_view name)
{
    const ControlDesc* found = findControl(form, name);
    if (!found)
        qFatal("no control %s", std::string(name).c_str());
    return *found;
}

} // namespace

// Qt Test runs the private slots, and a slot with a partner ending in _data runs once for each row
// of it. The fakes are locals of the test functions, so no test or row sees what another left
// behind.
class ModelTest : public QObject {
    Q_OBJECT

private slots:
    // An inch is 2540 himetric or 1440 twips. 529 * 1440 / 2540 is 299.9, which must come out as
    // 300; cutting off the fraction would give 299. The time and date panels would likewise fall
    // one short.
    void himetricToTwips_data()
    {
        QTest::addColumn<int>("himetric");
        QTest::addColumn<int>("twips");
        QTest::newRow("tab height") << 529 << 300;
        QTest::newRow("text panel") << 6615 << 3750;
        QTest::newRow("time panel") << 1058 << 600;
        QTest::newRow("date panel") << 1984 << 1125;
    }
    void himetricToTwips()
    {
        QFETCH(int, himetric);
        QFETCH(int, twips);
        QCOMPARE(twipsFromHimetric(himetric), twips);
    }

    void fontPixelHeights()
    {
        // At 96 pixels to the inch a point is 4/3 of a pixel: 8.25 points make 11 pixels and 26.25
        // make 35. All the sizes listed come out whole, so no rounding is exercised here.
        const std::map<double, int> expected{{8.25, 11}, {9.75, 13}, {11.25, 15}, {12, 16},
                                             {20.25, 27}, {24, 32}, {26.25, 35}};
        for (const auto& [points, pixels] : expected)
            QCOMPARE((Font{"Arial", points}.pixelHeight()), pixels);
    }

    void colourValues()
    {
        QVERIFY(!kDarkRed.isSystem());
        // Checking red together with blue catches the colour's bytes being read in the wrong
        // order, which would give red 0 and blue 0x80.
        QCOMPARE(kDarkRed.red(), 0x80);
        QCOMPARE(kDarkRed.blue(), 0);
        QVERIFY(kButtonFace.isSystem());
        QCOMPARE(kButtonFace.systemIndex(), 15);
    }

    // The screen is the window's monitor, with its origin; a window with a
    // title bar keeps its top-left on it.
    void centreOnScreen_data()
    {
        QTest::addColumn<QRectF>("screen");
        QTest::addColumn<bool>("titled");
        QTest::addColumn<double>("outerWidth");
        QTest::addColumn<double>("outerHeight");
        QTest::addColumn<QStringList>("calls");
        // Half the space left over on each axis: (12000 - 5910) / 2 = 3045 and (9000 - 4410) / 2 =
        // 2295.
        QTest::newRow("splash on 800x600") << QRectF(0, 0, 12000, 9000) << false << 5910.0 << 4410.0
                                           << QStringList{"left F 3045", "top F 2295"};
        // (12000 - 5895) / 2 = 3052.5. The half twip must reach the runtime unrounded, which is
        // why positions are doubles.
        QTest::newRow("sponsorship page on 800x600: half a twip")
            << QRectF(0, 0, 12000, 9000) << false << 5895.0 << 4410.0 << QStringList{"left F 3052.5", "top F 2295"};
        // The monitor's origin is added after halving: 12000 + 3045 = 15045 and -1500 + 2295 =
        // 795. A negative origin is valid.
        QTest::newRow("a monitor right of the primary one")
            << QRectF(12000, -1500, 12000, 9000) << false << 5910.0 << 4410.0
            << QStringList{"left F 15045", "top F 795"};
        // The space left over is negative, (4500 - 5910) / 2 = -705, and without a title bar it
        // stands: the window overhangs equally on both sides.
        QTest::newRow("borderless, screen smaller than the window")
            << QRectF(0, 0, 4500, 3000) << false << 5910.0 << 4410.0 << QStringList{"left F -705", "top F -705"};
        // Centring alone would give 300 - 705 = -405 and 150 - 705 = -555. Both are raised to the
        // monitor's own origin, not to zero.
        QTest::newRow("titled, screen smaller than the window: the corner on the screen")
            << QRectF(300, 150, 4500, 3000) << true << 5910.0 << 4410.0 << QStringList{"left F 300", "top F 150"};
        // The limit works on each axis by itself: left goes from -705 up to 0, while top has room
        // and stays at 2295.
        QTest::newRow("titled, narrower only: centred up and down")
            << QRectF(0, 0, 4500, 9000) << true << 5910.0 << 4410.0 << QStringList{"left F 0", "top F 2295"};
    }
    void centreOnScreen()
    {
        QFETCH(QRectF, screen);
        QFETCH(bool, titled);
        QFETCH(double, outerWidth);
        QFETCH(double, outerHeight);
        QFETCH(QStringList, calls);
        RecordingRuntime runtime;
        runtime.screen = {screen.x(), screen.y(), screen.width(), screen.height()};
        runtime.outer["F"] = {outerWidth, outerHeight};
        if (titled)
            runtime.titled.insert("F");
        flow::centreOnScreen(runtime, {"F"});
        QCOMPARE(runtime.calls, calls);
    }

    // Each step's two actions, in their order, as its handler runs them.
    void handlers_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("calls");
        // An empty control name selects the form's load handler. This one centres the window first
        // and then sets its timer to 5000 milliseconds.
        QTest::newRow("splash load") << "Form2" << "" << QStringList{"left Form2 3045", "top Form2 2295", "interval Form2.Timer1 5000"};
        QTest::newRow("splash hand-over") << "Form2" << "Timer1" << QStringList{"destroy Form2", "show Form1"};
        // The main window is hidden, not destroyed, so that closing the sponsorship page can make
        // the same window visible again.
        QTest::newRow("open sponsorship page") << "Form1" << "Picture9" << QStringList{"hide Form1", "show Form3"};
        QTest::newRow("close sponsorship page") << "Form3" << "Command1" << QStringList{"destroy Form3", "visible Form1"};
        // Closing by the desktop goes through the form's close handler and must have the same
        // effect as the page's own button; otherwise the main window would stay hidden.
        QTest::newRow("sponsorship page closed by the desktop") << "Form3" << "close" << QStringList{"destroy Form3", "visible Form1"};
        QTest::newRow("enter the lessons") << "Form1" << "Command11" << QStringList{"hide Form1.Picture8"};
        QTest::newRow("sponsorship page load") << "Form3" << "" << QStringList{"left Form3 3052.5", "top Form3 2295"};
    }
    void handlers()
    {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(QStringList, calls);
        RecordingRuntime runtime;
        runtime.outer = {{"Form1", {9495, 6405}}, {"Form2", {5910, 4410}}, {"Form3", {5895, 4410}}};
        // findForm gives null for an unknown name and the result is dereferenced at once, so a row
        // must name a form of the project.
        const FormDesc& description = *findForm(forms::kProject, form.toStdString());
        Handler handler = description.load;
        if (control == "close")
            handler = description.close;
        else if (!control.isEmpty()) {
            // The leading :: reaches the lookup function, which the local QString of the same name
            // hides.
            const ControlDesc& c = ::control(description, control.toStdString());
            // as<> gives null when the control is of another kind, so the first match supplies the
            // handler. A row must name a picture box, a command button or a timer, since for other
            // kinds the load handler chosen above would stay selected.
            if (const auto* box = c.as<PictureBox>())
                handler = box->click;
            else if (const auto* button = c.as<CommandButton>())
                handler = button->click;
            else if (const auto* timer = c.as<Timer>())
                handler = timer->timer;
        }
        QVERIFY(handler);
        handler(runtime);
        QCOMPARE(runtime.calls, calls);
    }

    // Windowless controls lie beneath windowed siblings whatever the order;
    // otherwise the earlier listed lies above.
    void stacking()
    {
        const std::array controls{
            ControlDesc{.name = "L", .in = "F", .tabIndex = 0, .properties = Label{}},
            ControlDesc{.name = "B", .in = "F", .tabIndex = 1, .properties = CommandButton{}},
            ControlDesc{.name = "I", .in = "F", .properties = Image{}},
            ControlDesc{.name = "P", .in = "F", .tabIndex = 2, .properties = PictureBox{}},
        };
        const FormDesc form{.name = "F", .controls = controls};
        // Topmost first. B and P are windowed and rise above L, although L is listed before them;
        // within each of the two groups the listed order is kept.
        QCOMPARE(names(stackingOrder(form, "F")), (QStringList{"B", "P", "L", "I"}));
        // Direct children from different tabs appear together, Picture8 from the first and Label11
        // from the second, because stacking takes no account of which tab is selected.
        QCOMPARE(names(stackingOrder(forms::Form1, "SSTab1")),
                 (QStringList{"Picture8", "SSTab2", "Label14", "Label13", "Label12", "Label11"}));
        QCOMPARE(names(stackingOrder(forms::Form1, "Picture3")),
                 (QStringList{"Command3", "Command2", "Label18", "Image1", "Label1", "Label3"}));
    }

    void keyboardOrderOfTheMainWindow()
    {
        // Built from the description alone, with no live state, so it includes controls on
        // unselected tabs. Labels are left out even though they carry a TabIndex, as they cannot
        // take the focus.
        QCOMPARE(names(keyboardOrder(forms::Form1)),
                 (QStringList{"SSTab1", "SSTab2", "Picture3", "Picture4", "Picture1", "Picture5", "Picture6",
                              "Picture2", "Command2", "Command3", "Command1", "Command4", "Command5", "Command6",
                              "Command7", "Command8", "Command9", "Picture7", "Command10", "Picture8", "Command11",
                              "Picture9"}));
    }

    // On a fresh main window the shown focus-taking controls are SSTab1,
    // SSTab2, Picture4, Picture1, Command1, Picture8, Command11, Picture9;
    // the welcome panel Picture8 covers SSTab1's strip and SSTab2 with its
    // pages, so the keyboard reaches Picture4, Picture8, Command11, Picture9.
    void tabAndShiftTabSkipWhatIsNotShown()
    {
        States fresh;
        const auto next = [&](const char* from, bool forward) {
            // A null starting control means that nothing has the focus yet, and the search then
            // begins at the end of the order that suits the direction.
            const ControlDesc* c = nextInKeyboardOrder(forms::Form1, fresh, from ? findControl(forms::Form1, from) : nullptr, forward);
            return c ? QString::fromUtf8(c->name.data(), c->name.size()) : QString();
        };
        QCOMPARE(next(nullptr, true), QString("Picture4"));
        QCOMPARE(next("Picture4", true), QString("Picture8"));
        // Picture9 is last in the order, so the search wraps round to the start and passes the
        // covered SSTab1 and SSTab2 again.
        QCOMPARE(next("Picture9", true), QString("Picture4"));
        QCOMPARE(next("Picture4", false), QString("Picture9"));
        QCOMPARE(next("Picture8", false), QString("Picture4"));

        // Hiding the panel uncovers SSTab1 and what lies on it, and takes the panel's child
        // Command11 out of the order as well.
        fresh.hidden.insert("Picture8");
        QCOMPARE(next(nullptr, true), QString("SSTab1"));
        QCOMPARE(next("Command1", true), QString("Picture9"));
        QCOMPARE(next("Picture9", true), QString("SSTab1"));
        fresh.tabs["SSTab2"] = 5;
        QCOMPARE(next("Picture4", true), QString("Picture7"));
        // SSTab2 lies on the first tab of SSTab1, so choosing the third removes it together with
        // its pages, and the next stop is Picture4.
        fresh.tabs["SSTab1"] = 2;
        QCOMPARE(next("SSTab1", true), QString("Picture4"));
    }

    void tabMembership()
    {
        States states;
        const FormDesc& form = forms::Form1;
        QVERIFY(isShown(form, states, "Command11"));
        // Picture1 counts as shown although the welcome panel covers it: isShown looks at flags
        // and tabs, while covering matters to nextInKeyboardOrder.
        QVERIFY(isShown(form, states, "Picture1"));
        QVERIFY(!isShown(form, states, "Picture3"));
        QVERIFY(!isShown(form, states, "Label11"));

        states.hidden.insert("Picture8"); // dismissed: its children go with it
        QVERIFY(!isShown(form, states, "Command11"));
        states.tabs["SSTab1"] = 1;
        QVERIFY(isShown(form, states, "Label11"));
        QVERIFY(!isShown(form, states, "Picture1"));
        states.tabs["SSTab1"] = 0; // the hidden member stays hidden, the others return
        QVERIFY(!isShown(form, states, "Picture8"));
        QVERIFY(isShown(form, states, "SSTab2"));
        QVERIFY(isShown(form, states, "Picture1"));
    }

    void clientAreasAndPictures_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("visible");
        QTest::newRow("banner strip inside its border") << "Form1" << "Picture4" << QRect(0, 0, 629, 45);
        // The banner's picture is 123 by 27 pixels; the area inside the border is two pixels
        // smaller each way, and the picture is cut to that.
        QTest::newRow("sponsorship banner") << "Form1" << "Picture9" << QRect(0, 0, 121, 25);
        // The window limits the picture: 5910 / 15 = 394 and 4410 / 15 = 294 pixels. The
        // sponsorship page, at 5895 twips, comes to 393.
        QTest::newRow("splash picture cut by the window") << "Form2" << "Image1" << QRect(0, 0, 394, 294);
        QTest::newRow("sponsorship picture cut by the window") << "Form3" << "Image1" << QRect(0, 0, 393, 294);
        QTest::newRow("notation whole on its page") << "Form1" << "Image4" << QRect(0, 0, 461, 125);
        QTest::newRow("a page has no picture") << "Form1" << "Picture1" << QRect();
    }
    void clientAreasAndPictures()
    {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(QRect, visible);
        const FormDesc& description = *findForm(forms::kProject, form.toStdString());
        const Rect part = visiblePicturePart(description, ::control(description, control.toStdString()));
        QCOMPARE(QRect(part.left, part.top, part.width, part.height), visible);
    }

    void theProjectIsValid() { QCOMPARE(validate(forms::kProject), std::vector<std::string>{}); }

    void faultsNameTheControl_data()
    {
        // An index into the fixtures array of the test below, so rows and fixtures must be added
        // or moved together.
        QTest::addColumn<int>("fixture");
        QTest::addColumn<QString>("fault");
        QTest::newRow("duplicate name") << 0 << "F.A: the name is empty or used twice";
        QTest::newRow("unknown container") << 1 << "F.B: its container Nowhere is not a container of this form";
        QTest::newRow("tab out of range") << 2 << "F.C: tab 2 is not a tab of its container";
        QTest::newRow("missing TabIndex") << 3 << "F.D: the TabIndex is missing";
        QTest::newRow("unknown picture") << 4 << "F.E: no bitmap is named NoSuchPicture";
        // G and H contain each other, so a walk up the containers never reaches the form.
        // Validation has to notice the loop and stop.
        QTest::newRow("container inside itself") << 5 << "F.G: it lies inside itself";
        QTest::newRow("TabIndex used twice") << 6 << "F.K: TabIndex 0 is also J's";
        // TabIndex is unique across the whole form, not within one container: L lies inside P and
        // still clashes with it.
        QTest::newRow("a label's TabIndex used twice, inside a box") << 7 << "F.L: TabIndex 0 is also P's";
        QTest::newRow("TabIndex on an Image") << 8 << "F.I: an Image or a Timer takes no TabIndex";
        QTest::newRow("an Image a pixel wider than its picture") << 9 << "F.W: the image's size is not its picture's";
        QTest::newRow("an Image a pixel lower than its picture") << 10 << "F.H: the image's size is not its picture's";
    }
    void faultsNameTheControl()
    {
        QFETCH(int, fixture);
        QFETCH(QString, fault);
        static constexpr std::array<std::string_view, 2> kTwoTabs{"a", "b"};
        // The sponsorship banner's picture is 123x27 pixels.
        constexpr int px = kTwipsPerPixel;
        const std::array<std::array<ControlDesc, 2>, 11> fixtures{{
            {ControlDesc{.name = "A", .in = "F", .tabIndex = 0, .properties = CommandButton{}},
             ControlDesc{.name = "A", .in = "F", .tabIndex = 1, .properties = CommandButton{}}},
            {ControlDesc{.name = "T", .in = "F", .tabIndex = 0, .properties = CommandButton{}},
             ControlDesc{.name = "B", .in = "Nowhere", .tabIndex = 1, .properties = CommandButton{}}},
            {ControlDesc{.name = "T", .in = "F", .tabIndex = 0,
                         .properties = TabbedContainer{.tabs = 2, .tabsPerRow = 2, .tabCaptions = kTwoTabs}},
             ControlDesc{.name = "C", .in = "T", .tab = 2, .tabIndex = 1, .properties = CommandButton{}}},
            {ControlDesc{.name = "T", .in = "F", .tabIndex = 0, .properties = CommandButton{}},
             ControlDesc{.name = "D", .in = "F", .properties = Label{}}},
            {ControlDesc{.name = "T", .in = "F", .tabIndex = 0, .properties = CommandButton{}},
             ControlDesc{.name = "E", .in = "F", .tabIndex = 1, .properties = PictureBox{.picture = "NoSuchPicture"}}},
            {ControlDesc{.name = "G", .in = "H", .tabIndex = 0, .properties = PictureBox{}},
             ControlDesc{.name = "H", .in = "G", .tabIndex = 1, .properties = PictureBox{}}},
            {ControlDesc{.name = "J", .in = "F", .tabIndex = 0, .properties = CommandButton{}},
             ControlDesc{.name = "K", .in = "F", .tabIndex = 0, .properties = CommandButton{}}},
            {ControlDesc{.name = "P", .in = "F", .tabIndex = 0, .properties = PictureBox{}},
             ControlDesc{.name = "L", .in = "P", .tabIndex = 0, .properties = Label{}}},
            {ControlDesc{.name = "B", .in = "F", .tabIndex = 0, .properties = CommandButton{}},
             ControlDesc{.name = "I", .in = "F", .tabIndex = 0, .properties = Image{}}},
            {ControlDesc{.name = "B", .in = "F", .tabIndex = 0, .properties = CommandButton{}},
             ControlDesc{.name = "W", .in = "F", .width = 124 * px, .height = 27 * px,
                         .properties = Image{.picture = "SponsorBannerPicture"}}},
            {ControlDesc{.name = "B", .in = "F", .tabIndex = 0, .properties = CommandButton{}},
             ControlDesc{.name = "H", .in = "F", .width = 123 * px, .height = 28 * px,
                         .properties = Image{.picture = "SponsorBannerPicture"}}},
        }};
        const FormDesc form{.name = "F", .controls = fixtures[fixture]};
        QStringList faults;
        for (const std::string& f : validate(form))
            faults << QString::fromStdString(f);
        // Looks for the expected fault among those reported instead of demanding it alone, since
        // one mistake can raise several, as with two boxes that contain each other. A failure
        // prints the full list.
        QVERIFY2(faults.contains(fault), qPrintable(faults.join(" | ")));
    }

    void lookupsOfUnknownNames()
    {
        QVERIFY(!findForm(forms::kProject, "Form4"));
        QVERIFY(!findControl(forms::Form1, "Picture99"));
        // Qualified because QObject has a member function called children, which would be found
        // first inside this class.
        QVERIFY(korvello::children(forms::Form1, "Nothing").empty());
        // A label has no picture, so the answer is an empty rectangle and not a failure.
        QCOMPARE(visiblePicturePart(forms::Form1, control(forms::Form1, "Label2")), Rect{});
    }
};

// Creates no application object, so nothing tested here may depend on one, such as windows or
// fonts. The moc output is included afterwards because the Q_OBJECT class is defined in this
// source file.
QTEST_APPLESS_MAIN(ModelTest)
#include "tst_model.moc"
