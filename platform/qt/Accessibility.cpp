#include "platform/qt/Accessibility.h"

#include "assets/Credits.h"
#include "model/PictureAssets.h"
#include "model/Rules.h"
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

// The words spoken for a picture say what the picture spells; both must
// agree with the author's name and addresses the artwork uses.
constexpr bool describes(std::string_view picture, std::string_view words)
{
    const PictureAsset* asset = findPictureAsset(picture);
    return asset && (asset->description.find(words) != std::string_view::npos ||
                     asset->longDescription.find(words) != std::string_view::npos);
}
static_assert(describes("BannerStripPicture", credits::kAuthorName));
static_assert(describes("SplashPicture", credits::kAuthorName) && describes("SplashPicture", credits::kAuthorEmail) &&
              describes("SplashPicture", credits::kWebPageAddress));
static_assert(describes("SponsorPagePicture", credits::kAuthorName) &&
              describes("SponsorPagePicture", credits::kContactEmail) &&
              describes("SponsorPagePicture", credits::kWebPageAddress));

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

// One of our controls or windows: its children in reading order, and its
// parent the picture box when it lies in one's client area.
class ControlAccessible : public QAccessibleWidget {
public:
    ControlAccessible(QWidget* widget, QAccessible::Role role, QWidget* childrenIn = nullptr)
        : QAccessibleWidget(widget, role), childrenIn_(childrenIn ? childrenIn : widget)
    {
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
    QWidget* childrenIn_;
};

class LabelAccessible : public ControlAccessible {
public:
    explicit LabelAccessible(LabelWidget* label) : ControlAccessible(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const LabelWidget*>(widget())->caption();
        return ControlAccessible::text(t);
    }
};

// Qt's own description of a push button is not reachable from here, and it
// would name the client area as the button's parent.
class ButtonAccessible : public ControlAccessible {
public:
    explicit ButtonAccessible(CommandButtonWidget* button) : ControlAccessible(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return ControlAccessible::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = ControlAccessible::state();
        state.pressed = button()->isDown();
        return state;
    }
    QStringList actionNames() const override { return QStringList(pressAction()) << ControlAccessible::actionNames(); }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            button()->click();
        else
            ControlAccessible::doAction(action);
    }

private:
    CommandButtonWidget* button() const { return static_cast<CommandButtonWidget*>(widget()); }
};

// A picture box or an image control. With a picture it is a graphic named by
// what the picture shows; a picture box without one is a plain pane of its
// children. The box's children are those of its client area.
class PictureAccessible : public ControlAccessible {
public:
    PictureAccessible(QWidget* widget, std::string_view picture, PictureBoxWidget* box)
        : ControlAccessible(widget, findPictureAsset(picture) ? QAccessible::Graphic : QAccessible::Pane,
                            box ? box->clientArea() : nullptr),
          asset_(findPictureAsset(picture)), box_(box)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (asset_ && t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return toQString(asset_->description);
        if (asset_ && t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return toQString(asset_->longDescription);
        return ControlAccessible::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names = ControlAccessible::actionNames();
        if (box_ && box_->clickable())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& action) override
    {
        if (box_ && box_->clickable() && action == pressAction())
            box_->click();
        else
            ControlAccessible::doAction(action);
    }

private:
    const PictureAsset* asset_;
    PictureBoxWidget* box_;
};

QAccessibleInterface* describeControl(const QString& className, QObject* object)
{
    const auto is = [&className](const QMetaObject& type) { return className == QLatin1String(type.className()); };
    // Qt would call a plain widget a filler; a screen reader announces a
    // window by its role.
    if (is(LiveWindow::staticMetaObject))
        return new ControlAccessible(static_cast<QWidget*>(object), QAccessible::Window);
    if (is(LabelWidget::staticMetaObject))
        return new LabelAccessible(static_cast<LabelWidget*>(object));
    if (is(CommandButtonWidget::staticMetaObject))
        return new ButtonAccessible(static_cast<CommandButtonWidget*>(object));
    if (is(ImageWidget::staticMetaObject)) {
        auto* image = static_cast<ImageWidget*>(object);
        return new PictureAccessible(image, image->pictureName(), nullptr);
    }
    if (is(PictureBoxWidget::staticMetaObject)) {
        auto* box = static_cast<PictureBoxWidget*>(object);
        return new PictureAccessible(box, box->pictureName(), box);
    }
    // The tabs themselves are Qt's tab bar: page tabs in a page tab list.
    if (is(TabbedContainerWidget::staticMetaObject))
        return new ControlAccessible(static_cast<QWidget*>(object), QAccessible::Pane);
    if (is(StatusBarWidget::staticMetaObject))
        return new ControlAccessible(static_cast<QWidget*>(object), QAccessible::StatusBar);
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
    if (form.borderStyle != BorderStyle::None)
        return {};
    for (const ControlDesc& control : form.controls) {
        const PictureAsset* asset = findPictureAsset(pictureOf(control));
        const bool coversWindow = control.in == form.name && control.left <= 0 && control.top <= 0 &&
                                  control.left + control.width >= form.clientWidth &&
                                  control.top + control.height >= form.clientHeight;
        if (asset && coversWindow)
            return toQString(asset->description);
    }
    return {};
}

} // namespace korvello::platform
