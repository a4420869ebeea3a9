// What a click costs inside the real program, on whatever platform Qt is
// given (bench/run uses the X server): the time to handle the click and
// repaint what it changed, with QElapsedTimer around the mouse events sent to
// the window where the control is drawn, the core's work queued between
// events, and the repaint of the areas it invalidated. Medians of many
// clicks.
//
//   bench_interaction [repetitions [only]]
//
// `only` (handover, page, tab or sponsor) runs one measure alone, for a
// profiler: valgrind --tool=callgrind bench_interaction 50 page
//
// Rows: a page turn (the shown ">>" or "<<"), a lesson switch (a click on a
// tab of SSTab1), opening the sponsorship page (create Form3, decode its
// picture, show it, and its first paint once the X server has exposed it)
// against the toolkit's floor for it, and the splash hand-over's own work (from the tick: destroy the splash,
// build, centre, show and first paint of the main window), the time the main
// window comes after the 5000 ms mark.

#include "app/Memory.h"
#include "tests/Session.h"

#include "forms/Forms.h"
#include "model/Rules.h"
#include "platform/qt/Captions.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using korvello::platform::LiveWindow;
using korvello::testing::Session;

namespace {

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A press and a release as the window system delivers them, without the
// test library's extra bookkeeping in the timed part; then what the core
// queued between events (its repaint requests), and the repaint of what it
// invalidated, as the event loop would deliver them.
void click(QWidget* widget, QPoint pos)
{
    const QPointF local(pos);
    const QPointF global(widget->mapToGlobal(pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(widget, QEvent::UpdateRequest);
}

double elapsedMs(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Paint events delivered to any widget of a window: proof that a repaint
// painted, and the moment a newly shown window was first drawn.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    int paintsOf(const QWidget* window) const { return window == window_ ? count_ : 0; }
    void watch(const QWidget* window)
    {
        window_ = window;
        count_ = 0;
    }
    // Runs the event loop until the watched window has been painted: a new
    // window is drawn once the X server says it is exposed.
    bool waitForPaint(int timeoutMs = 2000)
    {
        QElapsedTimer timer;
        timer.start();
        while (count_ == 0 && timer.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        return count_ > 0;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType() && window_ &&
            static_cast<QWidget*>(object)->window() == window_)
            ++count_;
        return false;
    }

private:
    const QWidget* window_ = nullptr;
    int count_ = 0;
};

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "bench_interaction: %s\n", what);
        std::exit(EXIT_FAILURE);
    }
}

// Where the pager's shown button that turns the page in `direction` is
// drawn; none when no such button shows.
std::optional<QPoint> pagerButton(const Session& session, std::string_view caption)
{
    for (const korvello::ControlDesc& control : korvello::forms::Form1.controls) {
        const auto* button = control.as<korvello::CommandButton>();
        if (button && button->caption == caption && control.name != "Command11" &&
            session.shown("Form1", control.name))
            return Session::rectOf("Form1", control.name).center();
    }
    return std::nullopt;
}

// The toolkit's floor for opening the page: the least a Qt Widgets program
// does on a click to show the same picture, decoded by Qt's own reader from
// the same embedded file, in a new borderless window of the page's size in
// the page's place. The main window stays, so the manager has less to do
// than for the page.
QWidget* showFloorPage(QPoint place)
{
    auto* page = new QLabel(nullptr, Qt::Window | Qt::FramelessWindowHint);
    page->setPixmap(QPixmap::fromImage(QImage(":/pictures/SponsorPagePicture.bmp", "BMP")));
    page->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    page->setFixedSize(393, 294);
    page->move(place);
    page->show();
    return page;
}

void row(const char* what, double ms, const char* goal, bool met, double floor = 0)
{
    char figure[32], floorFigure[32] = "", compared[32] = "";
    std::snprintf(figure, sizeof figure, "%.2f ms", ms);
    if (floor > 0) {
        std::snprintf(floorFigure, sizeof floorFigure, "%.2f ms", floor);
        std::snprintf(compared, sizeof compared, "%.2fx", ms / floor);
    }
    std::printf("| %-40s | %12s | %10s | %12s | %-14s | %-6s |\n", what, figure, floorFigure, compared, goal,
                *goal ? (met ? "met" : "MISSED") : "");
}

} // namespace

int main(int argc, char* argv[])
{
    korvello::app::keepFreedBlocksForTheNextWindow();
    QApplication app(argc, argv);
    Session::prepareApplication();
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const QString only = argc > 2 ? QString(argv[2]) : QString();
    const auto runs = [&only](const char* measure) { return only.isEmpty() || only == measure; };

    PaintCounter paints;
    std::vector<double> handOvers, handOverHandlers;
    for (int i = 0; i < (runs("handover") ? 7 : 0); ++i) {
        Session session;
        session.runtime().start();
        require(QTest::qWaitForWindowExposed(session.window("Form2")), "the splash was never exposed");
        // What the program does while its splash shows.
        korvello::platform::prepareCaptions(*korvello::findForm(korvello::forms::kProject, "Form1"));
        while (korvello::platform::preparingCaptions())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QElapsedTimer timer;
        timer.start();
        session.tickSplashTimer();
        handOverHandlers.push_back(elapsedMs(timer));
        paints.watch(session.window("Form1"));
        require(paints.waitForPaint(), "the main window was never painted");
        handOvers.push_back(elapsedMs(timer));
        Session::betweenEvents();
    }

    Session session;
    session.startOnMainWindow();
    LiveWindow* main = session.window("Form1");
    require(QTest::qWaitForWindowExposed(main), "the main window was never exposed");
    session.click("Form1", "Command11");
    Session::betweenEvents();
    paints.watch(main);

    std::vector<double> pageTurns;
    std::string_view direction = ">>";
    for (int i = 0; i < (runs("page") ? repetitions : 0); ++i) {
        std::optional<QPoint> button = pagerButton(session, direction);
        if (!button) {
            direction = direction == ">>" ? "<<" : ">>";
            button = pagerButton(session, direction);
        }
        require(button.has_value(), "no pager button shows");
        QElapsedTimer timer;
        timer.start();
        const int before = paints.paintsOf(main);
        click(main, *button);
        pageTurns.push_back(elapsedMs(timer));
        require(paints.paintsOf(main) > before, "a page turn painted nothing");
        Session::betweenEvents();
    }

    std::vector<double> tabSwitches;
    for (int i = 0; i < (runs("tab") ? repetitions : 0); ++i) {
        const int tab = (session.currentTab("Form1", "SSTab1") + 1) % 5;
        QElapsedTimer timer;
        timer.start();
        const int before = paints.paintsOf(main);
        click(main, Session::drawnAt("Form1/SSTab1/tab " + std::to_string(tab)));
        tabSwitches.push_back(elapsedMs(timer));
        require(paints.paintsOf(main) > before && session.currentTab("Form1", "SSTab1") == tab, "a lesson switch did nothing");
        Session::betweenEvents();
    }
    session.chooseTab("Form1", "SSTab1", 0);

    // A visit to the page and a floor page in turns.
    std::vector<double> pages, floorPages;
    for (int i = 0; i < (runs("sponsor") ? std::max(10, repetitions / 4) : 0); ++i) {
        QElapsedTimer timer;
        timer.start();
        click(main, Session::drawnAt("Form1/Picture9"));
        paints.watch(session.window("Form3"));
        require(paints.waitForPaint(), "the sponsorship page was never painted");
        pages.push_back(elapsedMs(timer));
        const QPoint place = session.window("Form3")->pos();
        Session::betweenEvents();
        session.click("Form3", "Command1");
        Session::betweenEvents();
        require(QTest::qWaitForWindowExposed(main), "the main window did not come back");

        timer.restart();
        QWidget* floorPage = showFloorPage(place);
        paints.watch(floorPage);
        require(paints.waitForPaint(), "the floor's page was never painted");
        floorPages.push_back(elapsedMs(timer));
        delete floorPage;
        Session::betweenEvents();
        paints.watch(main);
    }

    if (!pageTurns.empty())
        row("page turn: click and repaint", median(pageTurns), "under 1 ms", median(pageTurns) < 1);
    if (!tabSwitches.empty())
        row("lesson switch: click and repaint", median(tabSwitches), "< 2 ms", median(tabSwitches) < 2);
    if (!pages.empty())
        row("sponsorship page: click to first paint", median(pages), "within 5 ms", median(pages) <= 5,
            median(floorPages));
    if (!handOvers.empty()) {
        row("hand-over: the tick's handler alone", median(handOverHandlers), "", true);
        row("hand-over: tick to main window painted", median(handOvers), "within 16.7 ms", median(handOvers) <= 16.7);
    }
    return session.runsEnded == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
