#include "platform/qt/Accessibility.h"

#include "model/AccessibleTree.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/LiveWindow.h"
#include "platform/qt/StatusBar.h"
#include "platform/qt/TabbedContainer.h"

#include <QAccessibleWidget>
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

// Children as Qt counts them (the widgets inside that are not windows), in
// reading order: top to bottom, then left to right. Qt would give them in the
// order they were built, which is bottom of the stack first and would read a
// page from its last line up.
QList<QWidget*> readingOrder(const QWidget* container)
{
    QList<QWidget*> children;
    if (!container)
        return children;
    for (QObject* object : container->children())
        if (auto* child = qobject_cast<QWidget*>(object); child && !child->isWindow())
            children << child;
    std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    return children;
}

// One of our controls or windows: its role, words and press as the core
// names them (model/AccessibleTree.h), its children in reading order, and its
// parent the picture box when it lies in one's client area.
class ControlAccessible : public QAccessibleWidget {
public:
    // `role` is the window's; a control's comes from its description.
    ControlAccessible(QWidget* widget, QAccessible::Role role, QWidget* childrenIn = nullptr)
        : QAccessibleWidget(widget, role), childrenIn_(childrenIn ? childrenIn : widget)
    {
    }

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
    int childCount() const override { return int(readingOrder(childrenIn_).size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = readingOrder(childrenIn_);
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index])
                                                     : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(readingOrder(childrenIn_).indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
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

    QWidget* childrenIn_;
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
        is(StatusBarWidget::staticMetaObject))
        return new ControlAccessible(widget, QAccessible::Pane);
    // A picture box's children are those of its client area.
    if (is(PictureBoxWidget::staticMetaObject))
        return new ControlAccessible(widget, QAccessible::Pane, static_cast<PictureBoxWidget*>(widget)->clientArea());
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
