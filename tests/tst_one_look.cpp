// One look for every binding: each window in a few states, drawn only by
// executing the core's paint list on a plain QPainter surface written here
// (fills, pictures, text runs, dots), with the live state read from the
// running program as a user sees it, equals the live Qt window's grab pixel
// for pixel, outside the runs of text (each surface shapes its own glyphs).
// The Qt window runs the same list through its own surface
// (platform/qt/QtSurface.h): this holds that surface, and the state the core
// paints the window from, to the list's definition.

#include "Session.h"

#include "model/FocusMark.h"
#include "model/Paint.h"
#include "model/StatusPanels.h"
#include "platform/qt/Colours.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/Pictures.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>
#include <map>

using korvello::testing::Session;
using namespace korvello;

namespace {

// The program's own fonts, as the Qt binding makes them.
class FontMeasure : public TextMeasure {
public:
    double advance(const Font& font, std::string_view text, bool) override
    {
        return metrics(font).horizontalAdvance(platform::toQString(text));
    }
    double lineHeight(const Font& font) override { return metrics(font).ascent() + metrics(font).descent(); }

private:
    const QFontMetricsF& metrics(const Font& font)
    {
        const QFont qfont = platform::toQFont(font);
        return cache_.try_emplace(qfont.key(), qfont).first->second;
    }
    std::map<QString, QFontMetricsF> cache_;
};

// What the paint list draws, and where its text runs lie, which are not
// compared.
struct Drawn {
    QImage image;
    QRegion text;
};

QRect toQRect(const Rect& r) { return platform::toQRect(r); }

// A surface that only does what the list says.
class Surface {
public:
    Surface(QSize size, FontMeasure& measure) : measure_(measure)
    {
        // Magenta shows any pixel the list leaves unpainted.
        drawn_.image = QImage(size, QImage::Format_RGB32);
        drawn_.image.fill(Qt::magenta);
    }

    Drawn execute(const std::vector<PaintOp>& ops)
    {
        for (const PaintOp& op : ops)
            std::visit([this](const auto& each) { draw(each); }, op);
        return drawn_;
    }

private:
    void draw(const FillOp& fill)
    {
        QPainter(&drawn_.image).fillRect(toQRect(fill.rect), platform::toQColor(fill.colour));
    }

    void draw(const PictureOp& op)
    {
        const QImage part = platform::pictureImage(op.picture, op.part);
        QVERIFY2(!part.isNull(), op.picture.data());
        const QRect shown = toQRect(op.rect) & toQRect(op.clip) & drawn_.image.rect();
        for (int y = shown.top(); y <= shown.bottom(); ++y)
            for (int x = shown.left(); x <= shown.right(); ++x)
                drawn_.image.setPixel(x, y,
                                      part.pixel(picturePixelAt(x - op.rect.left, op.part.width, op.rect.width),
                                                 picturePixelAt(y - op.rect.top, op.part.height, op.rect.height)));
    }

    void draw(const TextOp& op)
    {
        const QFont font = platform::toQFont(op.font);
        const double width = measure_.advance(op.font, op.text, op.turned);
        const double height = measure_.lineHeight(op.font);
        QPainter painter(&drawn_.image);
        painter.setClipRect(toQRect(op.clip));
        painter.setFont(font);
        painter.setPen(platform::toQColor(op.colour));
        painter.translate(op.origin.x, op.origin.y);
        if (op.turned)
            painter.rotate(90);
        painter.drawText(QPointF(0, QFontMetricsF(font).ascent()), platform::toQString(op.text));
        // The run's box, two pixels more each way for ink past the advance
        // and a centring that may round the other way.
        const QRect box = op.turned ? QRect(op.origin.x - int(std::ceil(height)), op.origin.y,
                                            int(std::ceil(height)), int(std::ceil(width)))
                                    : QRect(op.origin.x, op.origin.y, int(std::ceil(width)), int(std::ceil(height)));
        drawn_.text += box.adjusted(-2, -2, 2, 2) & toQRect(op.clip);
    }

    void draw(const DotsOp& op)
    {
        for (const Point dot : op.dots) {
            const Rgb beneath = platform::toRgb(drawn_.image.pixelColor(dot.x, dot.y));
            drawn_.image.setPixelColor(dot.x, dot.y, platform::toQColor(op.colour.value_or(focusDotOver(beneath))));
        }
    }

    FontMeasure& measure_;
    Drawn drawn_;
};

// The live part of a window the descriptions do not hold, read from the
// running program: what is shown, the focus, the panels' texts as the core
// keeps them; the desktop's colours from Qt's palette.
class LiveState {
public:
    LiveState(Session& session, const FormDesc& form) : session_(session), form_(form) {}

    PaintState state() const
    {
        const QPalette palette = QGuiApplication::palette();
        const auto rgb = [&](QPalette::ColorRole role) { return platform::toRgb(palette.color(role)); };
        return {.states = session_.model(form_.name),
                .scheme = scheme_,
                .highlight = rgb(QPalette::Highlight),
                .focused = session_.model(form_.name).focused(),
                .panelText = [this](const ControlDesc& bar, int panel) { return panelText(bar, panel); },
                .edges = {rgb(QPalette::Dark), rgb(QPalette::Light), rgb(QPalette::Shadow), rgb(QPalette::Midlight),
                          rgb(QPalette::WindowText)},
                .panelNeeds = panelNeeds()};
    }

private:
    std::string panelText(const ControlDesc& bar, int panel) const
    {
        return session_.model(form_.name).panelText(bar, panel);
    }

    // As the status bar measures them: the widest time of a day and date of
    // this year in the bar's font, in the C locale the test runs in, whose
    // short time loses its seconds, with the panels' frames and margins.
    LivePanelNeeds panelNeeds() const
    {
        const ControlDesc* bar = nullptr;
        for (const ControlDesc& control : form_.controls)
            if (control.kind() == Kind::StatusBar)
                bar = &control;
        if (!bar)
            return {};
        const QFontMetrics metrics(platform::toQFont(bar->as<StatusBar>()->font));
        const QLocale locale;
        const QString format = locale.timeFormat(QLocale::ShortFormat).remove(QRegularExpression("[:.]ss?"));
        const int time = widestTimeOfDay([&](int hour, int minute) {
            return metrics.horizontalAdvance(locale.toString(QTime(hour, minute), format));
        });
        const int date = widestDateOfYear(QDate::currentDate().year(), [&](int year, int month, int day) {
            return metrics.horizontalAdvance(locale.toString(QDate(year, month, day), QLocale::ShortFormat));
        });
        constexpr int around = 2 * (1 + 2);
        return {.time = time + around, .date = date + around};
    }

    Session& session_;
    const FormDesc& form_;
    Scheme scheme_ = platform::desktopScheme();
};

// The pixels outside `skipped` where the two images differ: the first few
// with both colours, and how many; empty when they agree.
QString differences(const QImage& live, const QImage& listed, const QRegion& skipped)
{
    if (live.size() != listed.size())
        return QString("sizes %1x%2 and %3x%4")
            .arg(live.width()).arg(live.height()).arg(listed.width()).arg(listed.height());
    QStringList first;
    int count = 0;
    for (int y = 0; y < live.height(); ++y)
        for (int x = 0; x < live.width(); ++x)
            if (live.pixel(x, y) != listed.pixel(x, y) && !skipped.contains(QPoint(x, y)) && count++ < 5)
                first << QString("%1,%2 live %3 listed %4")
                             .arg(x).arg(y).arg(QColor(live.pixel(x, y)).name(), QColor(listed.pixel(x, y)).name());
    return count ? QString("%1 pixels differ: %2").arg(count).arg(first.join("; ")) : QString();
}

enum class Scene { Splash, MainAtStart, LockedLesson, LaterPageFocusOnPageTabs, Sponsorship };

// Brings the session to `scene`; the form it shows.
const char* reach(Session& session, Scene scene)
{
    if (scene == Scene::Splash) {
        session.runtime().start();
        return "Form2";
    }
    session.startOnMainWindow();
    switch (scene) {
    case Scene::LockedLesson:
        session.click("Form1", "Command11");
        session.chooseTab("Form1", "SSTab1", 2);
        break;
    case Scene::LaterPageFocusOnPageTabs:
        session.click("Form1", "Command11");
        session.chooseTab("Form1", "SSTab2", 3);
        session.tabTo("Form1", "SSTab2");
        break;
    case Scene::Sponsorship:
        session.click("Form1", "Picture9");
        return "Form3";
    default:
        break;
    }
    return "Form1";
}

} // namespace

class OneLookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Session::prepareApplication(); }

    void paintListLooksLikeTheLiveWindow_data()
    {
        QTest::addColumn<Scene>("scene");
        QTest::newRow("splash") << Scene::Splash;
        QTest::newRow("main window at start, the banner strip focused") << Scene::MainAtStart;
        QTest::newRow("a locked lesson") << Scene::LockedLesson;
        QTest::newRow("page 4, the focus on the page tabs") << Scene::LaterPageFocusOnPageTabs;
        QTest::newRow("sponsorship page") << Scene::Sponsorship;
    }
    void paintListLooksLikeTheLiveWindow()
    {
        QFETCH(Scene, scene);
        Session session;
        const FormDesc& form = *findForm(forms::kProject, reach(session, scene));
        platform::LiveWindow* window = session.window(form.name);
        QVERIFY(window && window->isVisible());
        if (scene == Scene::LaterPageFocusOnPageTabs)
            QCOMPARE(session.focused("Form1"), QString("SSTab2"));

        const QImage live = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        FontMeasure measure;
        const LiveState state(session, form);
        const Drawn listed = Surface(live.size(), measure).execute(paintWindow(form, state.state(), measure));
        const QString problem = differences(live, listed.image, listed.text);
        if (!problem.isEmpty()) {
            const QString stem = QDir::temp().filePath(QString("tst_one_look-%1-").arg(QTest::currentDataTag()));
            live.save(stem + "live.png");
            listed.image.save(stem + "listed.png");
        }
        QCOMPARE(problem, QString());
    }
};

QTEST_MAIN(OneLookTest)
#include "tst_one_look.moc"
