#include "platform/qt/LiveWindow.h"

#include "platform/qt/Accessibility.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/Pictures.h"
#include "platform/qt/StatusBar.h"
#include "platform/qt/TabbedContainer.h"
#include "platform/x11/X11Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace korvello::platform {

namespace {

Qt::WindowFlags flagsFor(const FormDesc& form)
{
    if (form.borderStyle == BorderStyle::None)
        return Qt::Window | Qt::FramelessWindowHint;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (form.controlBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form.controlBox && form.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (form.controlBox && form.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

} // namespace

LiveWindow::LiveWindow(const FormDesc& form, Runtime& runtime, std::function<void()> closed)
    : QWidget(nullptr, flagsFor(form)), form_(form), runtime_(runtime), closed_(std::move(closed)),
      placement_(*this, form.borderStyle != BorderStyle::None)
{
    installAccessibility();
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(toQString(form.caption));
    setAccessibleName(accessibleWindowName(form));
    // A window without an icon of its own carries the program's: a window
    // manager such as openbox otherwise writes its generic one onto it.
    setWindowIcon(pictureIcon(form.icon.empty() ? std::string_view("MainWindowIcon") : form.icon));
    setFont(toQFont(kDefaultWindowFont));
    // A fixed single border is not resizable, and neither is no border.
    setFixedSize(pixelsFromTwips(form.clientWidth), pixelsFromTwips(form.clientHeight));
    move(pixelsFromTwips(form.clientLeft), pixelsFromTwips(form.clientTop));
    controls_.reserve(form.controls.size());
    build(form.name, this);
    if (!form.showInTaskbar)
        x11::skipTaskbar(this);
    if (form.borderStyle != BorderStyle::None && !form.maxButton) {
        x11::refuseResize(this);
        placement_.refuseMaximize();
    }
}

void LiveWindow::build(std::string_view container, QWidget* parent)
{
    std::vector<const ControlDesc*> order = stackingOrder(form_, container);
    // Qt stacks a later child above an earlier one: build from the bottom up.
    std::reverse(order.begin(), order.end());
    for (const ControlDesc* control : order) {
        LiveControl live{control};
        const auto click = [this](Handler handler) -> Click {
            if (!handler)
                return {};
            return [this, handler] { handler(runtime_); };
        };
        QWidget* childParent = nullptr;
        if (const auto* box = control->as<PictureBox>()) {
            auto* widget = new PictureBoxWidget(*control, *box, click(box->click), parent);
            live.widget = widget;
            childParent = widget->clientArea();
        } else if (const auto* button = control->as<CommandButton>()) {
            live.widget = new CommandButtonWidget(*control, *button, click(button->click), parent);
        } else if (const auto* tabs = control->as<TabbedContainer>()) {
            auto* widget = new TabbedContainerWidget(*control, *tabs, parent);
            connect(widget, &TabbedContainerWidget::currentTabChanged, this, [this, widget] {
                for (const LiveControl& member : controls_)
                    if (member.widget && member.widget->parentWidget() == widget)
                        applyShown(member);
            });
            live.widget = widget;
            childParent = widget;
        } else if (const auto* bar = control->as<StatusBar>()) {
            live.widget = new StatusBarWidget(*control, *bar, parent);
        } else if (const auto* label = control->as<Label>()) {
            live.widget = new LabelWidget(*control, *label, parent);
        } else if (const auto* image = control->as<Image>()) {
            live.widget = new ImageWidget(*control, *image, parent);
        } else if (const auto* timer = control->as<Timer>()) {
            live.timer = new QTimer(this);
            live.timer->setObjectName(toQString(control->name));
            // A coarse timer may fire up to 5% late: 250 ms on the splash's
            // five seconds.
            live.timer->setTimerType(Qt::PreciseTimer);
            if (timer->timer)
                connect(live.timer, &QTimer::timeout, this, [this, handler = timer->timer] { handler(runtime_); });
            if (timer->interval > 0)
                live.timer->start(timer->interval);
        }
        if (live.widget) {
            live.widget->setObjectName(toQString(control->name));
            if (!takesFocus(control->kind()))
                live.widget->setFocusPolicy(Qt::NoFocus);
        }
        controls_.push_back(live);
        applyShown(controls_.back());
        if (childParent)
            build(control->name, childParent);
    }
}

LiveWindow::LiveControl* LiveWindow::find(std::string_view name)
{
    const auto at = std::find_if(controls_.begin(), controls_.end(),
                                 [name](const LiveControl& control) { return control.description->name == name; });
    return at == controls_.end() ? nullptr : &*at;
}

const LiveWindow::LiveControl* LiveWindow::find(std::string_view name) const
{
    return const_cast<LiveWindow*>(this)->find(name);
}

QWidget* LiveWindow::controlWidget(std::string_view name) const
{
    const LiveControl* control = find(name);
    return control ? control->widget : nullptr;
}

QWidget* LiveWindow::focusTarget(std::string_view name) const
{
    const LiveControl* control = find(name);
    if (!control || !takesFocus(control->description->kind()))
        return nullptr;
    if (auto* tabs = qobject_cast<TabbedContainerWidget*>(control->widget))
        return tabs->tabStrip();
    return control->widget;
}

const ControlDesc* LiveWindow::controlOf(const QWidget* widget) const
{
    for (; widget && widget != this; widget = widget->parentWidget())
        for (const LiveControl& control : controls_)
            if (control.widget == widget)
                return control.description;
    return nullptr;
}

void LiveWindow::applyShown(const LiveControl& control)
{
    if (!control.widget)
        return;
    bool onCurrentTab = true;
    if (const LiveControl* container = find(control.description->in))
        if (auto* tabs = qobject_cast<TabbedContainerWidget*>(container->widget))
            onCurrentTab = tabs->currentTab() == control.description->tab;
    control.widget->setVisible(control.visible && onCurrentTab);
}

void LiveWindow::setControlVisible(std::string_view name, bool visible)
{
    if (LiveControl* control = find(name)) {
        control->visible = visible;
        applyShown(*control);
    }
}

void LiveWindow::setCurrentTab(std::string_view name, int tab)
{
    if (const LiveControl* control = find(name))
        if (auto* tabs = qobject_cast<TabbedContainerWidget*>(control->widget))
            tabs->setCurrentTab(tab);
}

void LiveWindow::setTimerInterval(std::string_view name, int milliseconds)
{
    const LiveControl* control = find(name);
    if (!control || !control->timer)
        return;
    if (milliseconds > 0)
        control->timer->start(milliseconds);
    else
        control->timer->stop();
}

void LiveWindow::stopTimers()
{
    for (const LiveControl& control : controls_)
        if (control.timer)
            control.timer->stop();
}

bool LiveWindow::visible(std::string_view name) const
{
    const LiveControl* control = find(name);
    return control && control->visible;
}

int LiveWindow::currentTab(std::string_view name) const
{
    const LiveControl* control = find(name);
    const auto* tabs = control ? qobject_cast<const TabbedContainerWidget*>(control->widget) : nullptr;
    return tabs ? tabs->currentTab() : kNoTab;
}

void LiveWindow::setVisible(bool visible)
{
    if (visible && !isVisible())
        placement_.beforeShow();
    else if (!visible && isVisible())
        placement_.beforeHide();
    QWidget::setVisible(visible);
}

void LiveWindow::focusFirstControl()
{
    if (const ControlDesc* first = nextInKeyboardOrder(form_, *this, nullptr, true))
        if (QWidget* target = focusTarget(first->name))
            target->setFocus(Qt::OtherFocusReason);
}

bool LiveWindow::focusNextPrevChild(bool next)
{
    const ControlDesc* current = controlOf(QApplication::focusWidget());
    const ControlDesc* target = nextInKeyboardOrder(form_, *this, current, next);
    QWidget* widget = target ? focusTarget(target->name) : nullptr;
    if (!widget)
        return false;
    widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void LiveWindow::closeEvent(QCloseEvent* event)
{
    // The runtime decides what closing means for this window. A hidden window
    // has no close box; a close request that still reaches it (any X client
    // can send one) must not end the main window behind the sponsorship page.
    event->ignore();
    if (isVisible() && closed_)
        closed_();
}

} // namespace korvello::platform
