#include "platform/qt/Accessibility.h"

#include "model/AccessibleTree.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/LiveWindow.h"
#include "platform/qt/StatusBar.h"
#include "platform/qt/TabbedContainer.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QApplication>

#include <algorithm>
#include <utility>

namespace korvello::platform {

namespace {

QAccessible::Role qtRole(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Window:
        return QAccessible::Window;
    case AccessibleRole::PushButton:
        return QAccessible::Button;
    case AccessibleRole::PageTabList:
        return QAccessible::PageTabList;
    case AccessibleRole::PageTab:
        return QAccessible::PageTab;
    case AccessibleRole::StaticText:
        return QAccessible::StaticText;
    case AccessibleRole::Graphic:
        return QAccessible::Graphic;
    case AccessibleRole::StatusBar:
        return QAccessible::StatusBar;
    case AccessibleRole::Pane:
        break;
    }
    return QAccessible::Pane;
}

// A picture box's client area only clips; the box stands for it.
QWidget* standIn(QWidget* widget)
{
    if (widget)
        if (auto* box = qobject_cast<PictureBoxWidget*>(widget->parentWidget()); box && box->clientArea() == widget)
            return box;
    return widget;
}

// The widget that shows a node of the core's tree: a control's own, a tab
// list its container's strip (whose tabs Qt describes), a panel its bar's
// label. Null for a node no widget shows.
QWidget* widgetOf(const LiveWindow& window, const AccessibleNode& parent, std::size_t index)
{
    const AccessibleNode& node = parent.children[index];
    if (!node.control)
        return nullptr;
    QWidget* widget = window.controlWidget(node.control->name);
    if (node.role == AccessibleRole::PageTabList)
        if (const auto* tabs = qobject_cast<const TabbedContainerWidget*>(widget))
            return tabs->tabStrip();
    if (node.control == parent.control)
        if (const auto* bar = qobject_cast<const StatusBarWidget*>(widget))
            return bar->panel(int(index));
    return widget;
}

// Children as the core's tree reads them, in its reading order: the shown
// controls a reader can see, a control wholly covered by another left out.
QList<QWidget*> readingOrder(const QWidget* container)
{
    QList<QWidget*> children;
    const auto* window = container ? qobject_cast<const LiveWindow*>(container->window()) : nullptr;
    if (!window)
        return children;
    const FormDesc& form = window->description();
    const AccessibleNode tree = accessibleTree(form, {.states = *window, .focused = nullptr, .panelText = {}, .panelNeeds = {}});
    const ControlDesc* control = window->controlOf(container);
    const AccessibleNode* node = findAccessible(tree, control ? control->name : form.name);
    if (!node)
        return children;
    for (std::size_t i = 0; i < node->children.size(); ++i)
        if (QWidget* child = widgetOf(*window, *node, i))
            children << child;
    return children;
}

// One of our controls or windows: its role, words and press as the core
// names them (model/AccessibleTree.h), its children in reading order, and its
// parent the picture box when it lies in one's client area.
class ControlAccessible : public QAccessibleWidget {
public:
    // `role` is the window's; a control's comes from its description.
    ControlAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QAccessible::Role role() const override
    {
        const ControlDesc* control = described();
        return control ? qtRole(accessibleRole(*control)) : QAccessibleWidget::role();
    }
    QString text(QAccessible::Text t) const override
    {
        const ControlDesc* control = described();
        if (control && t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const std::string_view name = accessibleName(*control); !name.empty())
                return toQString(name);
        if (control && t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            if (const std::string_view words = accessibleDescription(*control); !words.empty())
                return toQString(words);
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (const auto* button = qobject_cast<const CommandButtonWidget*>(widget()))
            state.pressed = button->isDown();
        return state;
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (const ControlDesc* control = described(); control && accessibleAction(*control) == AccessibleAction::Press)
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && actionNames().contains(pressAction()))
            press();
        else
            QAccessibleWidget::doAction(action);
    }

    QAccessibleInterface* parent() const override
    {
        QWidget* parent = standIn(widget()->parentWidget());
        return QAccessible::queryAccessibleInterface(parent ? static_cast<QObject*>(parent) : qApp);
    }
    int childCount() const override { return int(readingOrder(widget()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = readingOrder(widget());
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index])
                                                     : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(readingOrder(widget()).indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    // The control the widget stands for; null for a window. Looked up once
    // the window has listed the widget, which it does after making it.
    const ControlDesc* described() const
    {
        if (!control_)
            if (const auto* window = qobject_cast<const LiveWindow*>(widget()->window()); window && window != widget())
                for (const ControlDesc& control : window->description().controls)
                    if (window->controlWidget(control.name) == widget())
                        control_ = &control;
        return control_;
    }
    void press()
    {
        if (auto* button = qobject_cast<CommandButtonWidget*>(widget()))
            button->click();
        else if (auto* box = qobject_cast<PictureBoxWidget*>(widget()))
            box->click();
    }

    mutable const ControlDesc* control_ = nullptr;
};

QAccessibleInterface* describeControl(const QString& className, QObject* object)
{
    const auto is = [&className](const QMetaObject& type) { return className == QLatin1String(type.className()); };
    // Qt asks for every object, the application itself among them.
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // Qt would call a plain widget a filler; a screen reader announces a
    // window by its role.
    if (is(LiveWindow::staticMetaObject))
        return new ControlAccessible(widget, QAccessible::Window);
    // The tabs of a tabbed container are Qt's tab bar: page tabs in a page
    // tab list.
    if (is(LabelWidget::staticMetaObject) || is(CommandButtonWidget::staticMetaObject) ||
        is(ImageWidget::staticMetaObject) || is(TabbedContainerWidget::staticMetaObject) ||
        is(StatusBarWidget::staticMetaObject) || is(PictureBoxWidget::staticMetaObject))
        return new ControlAccessible(widget, QAccessible::Pane);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(describeControl);
        return true;
    }();
    Q_UNUSED(installed);
}

QString accessibleWindowName(const FormDesc& form)
{
    return form.borderStyle == BorderStyle::None ? toQString(korvello::accessibleWindowName(form)) : QString();
}

} // namespace korvello::platform
