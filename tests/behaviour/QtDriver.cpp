// The behaviour tables run against the Qt binding on the offscreen platform,
// with the events a desktop delivers through Qt's window system: presses,
// moves and releases on the window where a control or tab is drawn, keys to
// the window with the desktop's repeats of a held key, the timer's own
// event, the desktop's close and a destroyed native window. What a window
// shows is read back from the core's model of it and the tree its
// accessible objects present; the pointer's shape from the window.

#include "Driver.h"
#include "DrawnPlace.h"
#include "Path.h"

#include "tests/Session.h"

#include "platform/qt/Accessibility.h"

#include "forms/Forms.h"
#include "model/AccessibleTree.h"
#include "model/Rules.h"

#include <QAccessible>
#include <QStyleHints>

#include <map>
#include <memory>

namespace korvello::behaviour {

namespace {

using platform::LiveWindow;

[[noreturn]] void fault(const std::string& what) { throw DriverFault(what); }

const std::map<std::string_view, std::pair<Qt::Key, Qt::KeyboardModifiers>> kKeys{
    {"Space", {Qt::Key_Space, {}}},  {"Return", {Qt::Key_Return, {}}},
    {"Enter", {Qt::Key_Enter, Qt::KeypadModifier}}, {"Tab", {Qt::Key_Tab, {}}},
    {"Shift+Tab", {Qt::Key_Backtab, Qt::ShiftModifier}}, {"Left", {Qt::Key_Left, {}}},
    {"Right", {Qt::Key_Right, {}}},  {"Up", {Qt::Key_Up, {}}},
    {"Down", {Qt::Key_Down, {}}},    {"Escape", {Qt::Key_Escape, {}}},
};

class QtDriver final : public Driver {
public:
    void start() override { session_.runtime().start(); }

    void tick(std::string_view where) override
    {
        const Path path(where);
        LiveWindow* window = existing(path.form);
        const FormDesc& form = window->description();
        const ControlDesc& timer = describedControl(form, path.control, where);
        const int number = int(&timer - form.controls.data()) + 1;
        auto* running = window->findChild<QTimer*>(QStringLiteral("timer %1").arg(number));
        if (!running || !running->isActive())
            fault("no running timer " + std::string(where));
        QTimerEvent event(running->timerId());
        QCoreApplication::sendEvent(running, &event);
    }

    void click(std::string_view where) override
    {
        LiveWindow* window = shownWindow(where);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at(window, where));
    }

    // The presses at one point, each within Qt's double-click interval of
    // the last, what each does run between them: Qt delivers the second as
    // a double-click and the third as a press, and the core counts them.
    void doubleClick(std::string_view where) override { presses(where, 2); }
    void tripleClick(std::string_view where) override { presses(where, 3); }

    void hover(std::string_view where) override
    {
        LiveWindow* window = shownWindow(where);
        QTest::mouseMove(window->windowHandle(), at(window, where));
    }

    void drag(std::string_view from, std::string_view to) override
    {
        LiveWindow* window = shownWindow(from);
        const QPoint start = at(window, from);
        const QPoint end = at(window, to);
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, start);
        QTest::mouseMove(window->windowHandle(), end);
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, end);
    }

    // As X11 reports a held key, through Qt's own entry for a key from the
    // platform: each repeat a release and a press, both marked as the
    // desktop's repeat.
    void key(std::string_view form, std::string_view name, int repeats) override
    {
        const auto named = kKeys.find(name);
        if (named == kKeys.end())
            fault("no key named \"" + std::string(name) + "\"");
        const auto [key, modifiers] = named->second;
        QWindow* window = existing(form)->windowHandle();
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
        qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text, false, 1);
        for (int i = 0; i < repeats; ++i) {
            qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text, true, 1);
            qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text, true, 1);
        }
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text, false, 1);
    }

    void closeByDesktop(std::string_view form) override { existing(form)->close(); }

    // The offscreen platform has no X server to destroy a window on: the
    // binding hears of it as from the X server's DestroyNotify.
    void destroyOutside(std::string_view form) override { existing(form)->destroyedOutside(); }

    // A destroyed window's own work may queue more: run until none is left.
    void betweenEvents() override
    {
        for (int round = 0; round < 3; ++round)
            testing::Session::betweenEvents();
    }

    bool exists(std::string_view form) override { return find(form) != nullptr; }

    bool visible(std::string_view where) override
    {
        const Path path(where);
        LiveWindow* window = find(path.form);
        if (!window || !window->isVisible())
            return false;
        const FormDesc& form = window->description();
        return path.control.empty() ||
               isShown(form, session_.model(path.form), describedControl(form, path.control, where).name);
    }

    // A window's title; a control's words as its accessible object reads
    // them: a caption, a tab's or a panel's text.
    std::string text(std::string_view where) override
    {
        const Path path(where);
        LiveWindow* window = existing(path.form);
        if (path.control.empty())
            return window->windowTitle().toStdString();
        const ControlDesc& control = describedControl(window->description(), path.control, where);
        std::string key(control.name);
        if (const auto* tabs = control.as<TabbedContainer>())
            key += "/tab/" + std::to_string(tabOf(*tabs, where));
        else if (control.kind() == Kind::StatusBar)
            key += "/panel/" + std::to_string(Path(where).numberAfter("panel ") - 1);
        QAccessibleInterface* object = window->accessible().object(key);
        if (!object)
            fault("no text at " + std::string(where));
        return object->text(QAccessible::Name).toStdString();
    }

    std::string focus() override
    {
        auto* window = qobject_cast<LiveWindow*>(QApplication::focusWidget());
        if (!window)
            return {};
        const ControlDesc* control = session_.model(window->description().name).focused();
        return control ? std::string(window->description().name) + "/" + std::string(control->name) : std::string();
    }

    std::string cursor() override
    {
        for (const char* form : {"Form1", "Form2", "Form3"})
            if (LiveWindow* window = find(form); window && window->isVisible())
                return window->cursor().shape() == Qt::PointingHandCursor ? "Hand" : "Arrow";
        return "Arrow";
    }

    int runsEnded() override { return session_.runsEnded; }

private:
    // The form's live window; null while it does not exist.
    LiveWindow* find(std::string_view form)
    {
        if (!findForm(forms::kProject, form))
            fault("no form " + std::string(form));
        return session_.window(form);
    }
    LiveWindow* existing(std::string_view form)
    {
        LiveWindow* window = find(form);
        if (!window)
            fault("no window " + std::string(form));
        return window;
    }
    LiveWindow* shownWindow(std::string_view where)
    {
        LiveWindow* window = existing(Path(where).form);
        if (!window->isVisible())
            fault("nothing shown at " + std::string(where) + ": its window is hidden");
        return window;
    }
    // Logical pixels, which the offscreen screen's ratio of 1 makes the
    // layout's.
    static QPoint at(LiveWindow* window, std::string_view where)
    {
        const Point drawn = drawnAt(window->description(), where);
        return {drawn.x, drawn.y};
    }

    void presses(std::string_view where, int count)
    {
        const std::string form(Path(where).form);
        const QPoint point = at(shownWindow(where), where);
        // Clear of any earlier press's double-click interval.
        QTest::lastMouseTimestamp += 2 * QGuiApplication::styleHints()->mouseDoubleClickInterval();
        for (int press = 0; press < count; ++press) {
            LiveWindow* window = find(form);
            if (!window || !window->isVisible())
                return;
            QTest::lastMouseTimestamp += 10;
            qt_handleMouseEvent(window->windowHandle(), point, window->mapToGlobal(QPointF(point)), Qt::LeftButton,
                                Qt::LeftButton, QEvent::MouseButtonPress, {}, QTest::lastMouseTimestamp);
            QTest::lastMouseTimestamp += 10;
            qt_handleMouseEvent(window->windowHandle(), point, window->mapToGlobal(QPointF(point)), Qt::NoButton,
                                Qt::LeftButton, QEvent::MouseButtonRelease, {}, QTest::lastMouseTimestamp);
            betweenEvents();
        }
        QTest::lastMouseTimestamp += 2 * QGuiApplication::styleHints()->mouseDoubleClickInterval();
    }

    testing::Session session_;
};

} // namespace

std::unique_ptr<Driver> newRun() { return std::make_unique<QtDriver>(); }

} // namespace korvello::behaviour

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    korvello::testing::Session::prepareApplication();
    return korvello::behaviour::runBehaviourTables() == 0 ? 0 : 1;
}
