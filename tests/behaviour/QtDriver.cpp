// The behaviour tables run against the Qt binding on the offscreen platform:
// clicks where a control or tab is drawn, keys to the focused widget, the
// timer's own event, the desktop's close and a destroyed native window.

#include "Driver.h"

#include "tests/Session.h"

#include "forms/Forms.h"
#include "model/Rules.h"

#include "platform/qt/Controls.h"
#include "platform/qt/StatusBar.h"
#include "platform/qt/TabbedContainer.h"

#include <QLabel>
#include <QPushButton>

#include <map>
#include <memory>

namespace korvello::behaviour {

namespace {

using platform::LiveWindow;

QString toQ(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// "Form1/SSTab2/tab 3" as its parts.
struct Path {
    std::string form;
    std::string control;
    std::string part; // "tab 3", "panel 1" or empty
};

Path split(std::string_view path)
{
    const QStringList parts = toQ(path).split('/');
    return {parts.value(0).toStdString(), parts.value(1).toStdString(), parts.value(2).toStdString()};
}

// The number after "tab " or "panel ".
int numberIn(const std::string& part) { return toQ(part).section(' ', 1).toInt(); }

class QtDriver final : public Driver {
public:
    void start() override { session_.runtime().start(); }

    // The timer's own event, as the event loop delivers it when it is due.
    void tick(std::string_view timerPath) override
    {
        const Path path = split(timerPath);
        auto* timer = existing(path.form)->findChild<QTimer*>(toQ(path.control));
        if (!timer || !timer->isActive())
            fault("no running timer " + std::string(timerPath));
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    }

    // On whatever widget lies where the control or tab is drawn, as on screen.
    void click(std::string_view where) override
    {
        LiveWindow* window = shownWindow(where);
        const QPoint at = drawnAt(window, where);
        QWidget* target = widgetAt(window, at);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
    }

    // Qt delivers a double-click's second press to the widget beneath as a
    // double-click event alone, in place of a press.
    void doubleClick(std::string_view where) override
    {
        LiveWindow* window = shownWindow(where);
        const QPoint at = drawnAt(window, where);
        click(where);
        betweenEvents();
        window = session_.window(split(where).form);
        if (!window || !window->isVisible())
            return;
        QWidget* target = widgetAt(window, at);
        const QPointF local = target->mapFrom(window, at);
        const QPointF global = window->mapToGlobal(QPointF(at));
        QMouseEvent second(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(target, &second);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(target, &release);
    }

    // Three presses through the desktop's own counting, as the platform
    // reports them, 10 ms apart at one point: Qt makes the second a
    // double-click's and the third a fresh press.
    void tripleClick(std::string_view where) override
    {
        const std::string form = split(where).form;
        const QPoint at = drawnAt(shownWindow(where), where);
        // Clear of any earlier press's double-click time.
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        for (int press = 0; press < 3; ++press) {
            LiveWindow* window = session_.window(form);
            if (!window || !window->isVisible())
                return;
            fromDesktop(window, at, QEvent::MouseButtonPress, Qt::LeftButton);
            fromDesktop(window, at, QEvent::MouseButtonRelease, Qt::NoButton);
            betweenEvents();
        }
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    }

    void press(std::string_view where, std::string_view key) override
    {
        static const std::map<std::string_view, std::pair<Qt::Key, Qt::KeyboardModifiers>> kKeys{
            {"Space", {Qt::Key_Space, {}}}, {"Return", {Qt::Key_Return, {}}}, {"Enter", {Qt::Key_Enter, {}}},
            {"Tab", {Qt::Key_Tab, {}}},     {"Shift+Tab", {Qt::Key_Backtab, Qt::ShiftModifier}},
            {"Left", {Qt::Key_Left, {}}},   {"Right", {Qt::Key_Right, {}}}, {"Up", {Qt::Key_Up, {}}},
            {"Down", {Qt::Key_Down, {}}},   {"Escape", {Qt::Key_Escape, {}}},
        };
        const auto named = kKeys.find(key);
        if (named == kKeys.end())
            fault("no key named \"" + std::string(key) + "\"");
        const Path path = split(where);
        QWidget* target = existing(path.form)->focusTarget(path.control);
        if (!target)
            fault("no control that takes the focus at " + std::string(where));
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, named->second.first, named->second.second);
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

    bool exists(std::string_view form) override { return session_.window(form) != nullptr; }

    bool visible(std::string_view where) override
    {
        const Path path = split(where);
        LiveWindow* window = find(path.form);
        if (!window)
            return false;
        if (path.control.empty())
            return window->isVisible();
        return controlIn(window, path.control, where)->isVisible();
    }

    std::string text(std::string_view where) override
    {
        const Path path = split(where);
        LiveWindow* window = existing(path.form);
        if (path.control.empty())
            return window->windowTitle().toStdString();
        QWidget* control = controlIn(window, path.control, where);
        if (auto* bar = qobject_cast<platform::StatusBarWidget*>(control)) {
            const QList<QLabel*> panels = bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
            const int panel = numberIn(path.part);
            if (panel < 1 || panel > panels.size())
                fault("no panel at " + std::string(where));
            return panels[panel - 1]->text().toStdString();
        }
        if (auto* tabs = qobject_cast<platform::TabbedContainerWidget*>(control))
            return tabs->tabStrip()->tabText(tabOf(tabs, where)).toStdString();
        if (auto* button = qobject_cast<QPushButton*>(control))
            return button->text().toStdString();
        if (auto* label = qobject_cast<platform::LabelWidget*>(control))
            return label->caption().toStdString();
        fault("no text at " + std::string(where));
    }

    std::string focus() override
    {
        for (const char* form : {"Form1", "Form2", "Form3"})
            if (LiveWindow* window = session_.window(form))
                if (const ControlDesc* control = window->controlOf(QApplication::focusWidget()))
                    return std::string(form) + "/" + std::string(control->name);
        return {};
    }

    int runsEnded() override { return session_.runsEnded; }

private:
    [[noreturn]] static void fault(const std::string& what) { throw DriverFault(what); }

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
        LiveWindow* window = existing(split(where).form);
        if (!window->isVisible())
            fault("nothing shown at " + std::string(where) + ": its window is hidden");
        return window;
    }
    static QWidget* controlIn(LiveWindow* window, const std::string& name, std::string_view where)
    {
        QWidget* control = window->controlWidget(name);
        if (!control)
            fault("no control at " + std::string(where));
        return control;
    }
    static int tabOf(platform::TabbedContainerWidget* tabs, std::string_view where)
    {
        const std::string part = split(where).part;
        bool number = false;
        const int tab = toQ(part).section(' ', 1).toInt(&number);
        if (!part.starts_with("tab ") || !number || tab < 0 || tab >= tabs->tabStrip()->count())
            fault("no tab at " + std::string(where));
        return tab;
    }

    // The window's point at the centre of the control or tab as drawn, or of
    // the part of the control over another ("over Command1").
    static QPoint drawnAt(LiveWindow* window, std::string_view where)
    {
        const Path path = split(where);
        QWidget* control = controlIn(window, path.control, where);
        QRect drawn(control->mapTo(window, QPoint(0, 0)), control->size());
        auto* tabs = qobject_cast<platform::TabbedContainerWidget*>(control);
        if (tabs && !path.part.empty()) {
            drawn = tabs->tabRect(tabOf(tabs, where)).translated(drawn.topLeft());
        } else if (path.part.starts_with("over ")) {
            QWidget* beneath = controlIn(window, path.part.substr(5), where);
            drawn &= QRect(beneath->mapTo(window, QPoint(0, 0)), beneath->size());
        } else if (!path.part.empty()) {
            fault("no such part: " + std::string(where));
        }
        if (drawn.isEmpty())
            fault("nothing drawn at " + std::string(where));
        return drawn.center();
    }
    // A mouse event as the platform plugin reports it, delivered at once.
    static void fromDesktop(LiveWindow* window, QPoint at, QEvent::Type type, Qt::MouseButtons buttons)
    {
        QTest::lastMouseTimestamp += 10;
        qt_handleMouseEvent(window->windowHandle(), at, window->mapToGlobal(QPointF(at)), buttons, Qt::LeftButton,
                            type, {}, QTest::lastMouseTimestamp);
    }
    static QWidget* widgetAt(LiveWindow* window, QPoint at)
    {
        QWidget* target = window->childAt(at);
        return target ? target : window;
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
