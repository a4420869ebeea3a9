#include "platform/qt/LiveWindow.h"

#include "model/Rules.h"
#include "model/Scale.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/Colours.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/Pictures.h"
#include "platform/qt/StatusBar.h"
#include "platform/qt/TabbedContainer.h"
#include "platform/qt/x11/X11Window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>

#include <algorithm>
#include <utility>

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

// Logical pixels of a device with `ratio` device pixels to one as device
// pixels, every one a logical pixel touches.
QRegion devicePixels(const QRegion& logical, double ratio)
{
    if (ratio == 1)
        return logical;
    QRegion device;
    for (const QRect& rect : logical) {
        const int left = qFloor(rect.left() * ratio);
        const int top = qFloor(rect.top() * ratio);
        device += QRect(left, top, qCeil((rect.right() + 1) * ratio) - left, qCeil((rect.bottom() + 1) * ratio) - top);
    }
    return device;
}

} // namespace

LiveWindow::LiveWindow(const FormDesc& form, bool taskbarEntry, WindowEvents& events)
    : QWidget(nullptr, flagsFor(form)), form_(form), events_(events),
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
    // The paint list covers every pixel of the client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A fixed single border is not resizable, and neither is no border.
    setFixedSize(pixelsFromTwips(form.clientWidth), pixelsFromTwips(form.clientHeight));
    move(pixelsFromTwips(form.clientLeft), pixelsFromTwips(form.clientTop));
    controls_.reserve(form.controls.size());
    build(form.name, this);
    if (!taskbarEntry)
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
        const auto clicked = [this, control](ClickKind kind) {
            if (kind == ClickKind::SecondOfDouble)
                events_.doubleClicked(*control);
            else
                events_.clicked(*control);
        };
        QWidget* childParent = nullptr;
        if (const auto* box = control->as<PictureBox>()) {
            auto* widget = new PictureBoxWidget(*control, box->click ? Click(clicked) : Click(), parent);
            live.widget = widget;
            childParent = widget->clientArea();
        } else if (const auto* button = control->as<CommandButton>()) {
            live.widget = new CommandButtonWidget(*control, *button, clicked, parent);
        } else if (const auto* tabs = control->as<TabbedContainer>()) {
            live.widget = new TabbedContainerWidget(
                *control, *tabs, [this, control](int tab) { events_.tabChosen(*control, tab); }, parent);
            childParent = live.widget;
        } else if (const auto* bar = control->as<StatusBar>()) {
            live.widget = new StatusBarWidget(form_, *control, *bar, parent);
        } else if (const auto* label = control->as<Label>()) {
            live.widget = new LabelWidget(*control, *label, parent);
        } else if (control->as<Image>()) {
            live.widget = new ImageWidget(*control, parent);
        } else if (control->as<Timer>()) {
            live.timer = new QTimer(this);
            live.timer->setObjectName(toQString(control->name));
            // A coarse timer may fire up to 5% late: 250 ms on the splash's
            // five seconds.
            live.timer->setTimerType(Qt::PreciseTimer);
            connect(live.timer, &QTimer::timeout, this, [this, control] { events_.ticked(*control); });
        }
        if (live.widget) {
            live.widget->setObjectName(toQString(control->name));
            if (!takesFocus(control->kind()))
                live.widget->setFocusPolicy(Qt::NoFocus);
        }
        controls_.push_back(live);
        if (childParent)
            build(control->name, childParent);
    }
}

const LiveWindow::LiveControl* LiveWindow::find(std::string_view name) const
{
    const auto at = std::find_if(controls_.begin(), controls_.end(),
                                 [name](const LiveControl& control) { return control.description->name == name; });
    return at == controls_.end() ? nullptr : &*at;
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

void LiveWindow::show()
{
    QWidget::show();
    activateWindow();
}

void LiveWindow::hide() { QWidget::hide(); }

void LiveWindow::frameExtentsChanged()
{
    if (const auto frame = placement_.lateFrame())
        events_.frameChanged(toMargins(*frame));
}

Margins LiveWindow::frame() { return toMargins(placement_.frameExtents()); }
Point LiveWindow::clientOrigin() { return toPoint(placement_.clientOrigin()); }
void LiveWindow::setOuterLeft(double twips) { placement_.setOuterLeft(twips); }
void LiveWindow::setOuterTop(double twips) { placement_.setOuterTop(twips); }
void LiveWindow::moveOuter(Point topLeft) { placement_.moveOuter(toQPoint(topLeft)); }

void LiveWindow::setControlShown(const ControlDesc& control, bool shown)
{
    if (QWidget* widget = controlWidget(control.name)) {
        widget->setVisible(shown);
        ++shownChanges_;
    }
}

void LiveWindow::setCurrentTab(const ControlDesc& control, int tab)
{
    if (auto* tabs = qobject_cast<TabbedContainerWidget*>(controlWidget(control.name))) {
        tabs->setCurrentTab(tab);
        ++shownChanges_;
    }
}

void LiveWindow::setTimerInterval(const ControlDesc& control, int milliseconds)
{
    const LiveControl* live = find(control.name);
    if (!live || !live->timer)
        return;
    if (milliseconds > 0)
        live->timer->start(milliseconds);
    else
        live->timer->stop();
}

void LiveWindow::focus(const ControlDesc& control)
{
    if (QWidget* target = focusTarget(control.name))
        target->setFocus(focusReason_);
}

void LiveWindow::setVisible(bool visible)
{
    if (visible && !isVisible())
        placement_.beforeShow();
    else if (!visible && isVisible())
        placement_.beforeHide();
    QWidget::setVisible(visible);
}

bool LiveWindow::focusNextPrevChild(bool next)
{
    focusReason_ = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    events_.focusStep(controlOf(QApplication::focusWidget()), next);
    focusReason_ = Qt::OtherFocusReason;
    return true;
}

bool LiveWindow::visible(std::string_view control) const
{
    const QWidget* widget = controlWidget(control);
    return widget && !widget->isHidden();
}

int LiveWindow::currentTab(std::string_view control) const
{
    const auto* tabs = qobject_cast<const TabbedContainerWidget*>(controlWidget(control));
    return tabs ? tabs->currentTab() : kNoTab;
}

const ControlDesc* LiveWindow::focusedControl() const
{
    QWidget* focus = QApplication::focusWidget();
    const ControlDesc* control = controlOf(focus);
    return control && focusTarget(control->name) == focus ? control : nullptr;
}

// The desktop's colours are read at each paint, so that a change of scheme
// shows at once.
PaintState LiveWindow::paintState(const Scheme& scheme, int dpi, const std::vector<std::string>& panelTexts) const
{
    const QPalette colours = palette();
    const auto rgb = [&colours](QPalette::ColorRole role) { return toRgb(colours.color(role)); };
    const StatusBarWidget* bar = nullptr;
    for (const LiveControl& control : controls_)
        if (const auto* found = qobject_cast<const StatusBarWidget*>(control.widget))
            bar = found;
    return {.states = *this,
            .dpi = dpi,
            .scheme = scheme,
            .highlight = rgb(QPalette::Highlight),
            .focused = focusedControl(),
            .panelText = [&panelTexts](const ControlDesc&, int panel) {
                return panel < int(panelTexts.size()) ? panelTexts[std::size_t(panel)] : std::string();
            },
            .edges = {rgb(QPalette::Dark), rgb(QPalette::Light), rgb(QPalette::Shadow), rgb(QPalette::Midlight),
                      rgb(QPalette::WindowText)},
            .panelNeeds = bar ? bar->needs() : LivePanelNeeds{},
            .nativePushButtons = true};
}

std::vector<Rect> LiveWindow::labelText(int dpi) const
{
    const Scale scale(dpi);
    std::vector<Rect> text;
    for (const LiveControl& control : controls_)
        if (const auto* label = qobject_cast<const LabelWidget*>(control.widget); label && label->isVisibleTo(this)) {
            const QRect logical(label->mapTo(this, label->textRect().topLeft()), label->textRect().size());
            text.push_back(scale.rect({logical.x(), logical.y(), logical.width(), logical.height()}));
        }
    return text;
}

void LiveWindow::paintEvent(QPaintEvent* event)
{
    const double ratio = devicePixelRatioF();
    const int dpi = qRound(96 * ratio);
    ListMadeOf now{shownChanges_, focusedControl(), dpi, palette().cacheKey(), QGuiApplication::palette().cacheKey(), {}};
    for (const LiveControl& control : controls_)
        if (const auto* bar = qobject_cast<const StatusBarWidget*>(control.widget))
            for (int panel = 0; const QLabel* label = bar->panel(panel); ++panel)
                now.panelTexts.push_back(label->text().toStdString());
    if (!(now == listMadeOf_)) {
        measure_.setRatio(dpi / 96.0);
        const Scheme scheme = desktopScheme();
        PaintState state = paintState(scheme, dpi, now.panelTexts);
        state.lines = &lines_;
        surface_.setList(paintWindow(form_, state, measure_), labelText(dpi), dpi / 96.0, measure_);
        listMadeOf_ = std::move(now);
    }
    QPainter painter(this);
    // The list's pixels are the device's.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    surface_.run(painter, devicePixels(event->region(), ratio), measure_);
}

// What closing means for this window is the core's to decide.
void LiveWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    events_.closeRequested();
}

} // namespace korvello::platform
