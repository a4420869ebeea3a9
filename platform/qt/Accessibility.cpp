/*
 * Answers Qt's accessibility queries from the core's tree and turns the core's change reports into
 * Qt events. A query enters through the window's object, which Qt gets from describeWindow(), and
 * reaches the nodes through AccessibleBridge::object(), which makes each node's object on demand
 * and keeps it by key. Node objects hold a key and a copy of what was last told, not a pointer
 * into the tree, so the core may rebuild the tree at will. changed() compares that copy with the
 * tree to pick the events, then drops the objects of departed nodes and refreshes the rest.
 */
#include "platform/qt/Accessibility.h"

#include "platform/qt/Geometry.h"
#include "platform/qt/LiveWindow.h"

#include <QAccessibleWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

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
    // Reached by Pane and by a value outside the enumeration; without a default label the compiler
    // can warn of a role that has no case.
    return QAccessible::Pane;
}

// The position among the direct children alone, or -1, which is Qt's answer for an object that is
// not a child.
int indexIn(const AccessibleNode& parent, std::string_view key)
{
    for (std::size_t i = 0; i < parent.children.size(); ++i)
        if (parent.children[i].key == key)
            return int(i);
    return -1;
}

QAccessibleInterface* childOf(AccessibleBridge& bridge, const AccessibleNode& node, int index)
{
    // The index comes from outside through Qt, so it is checked at both ends before the cast to an
    // unsigned type, where -1 would become a huge index.
    return index >= 0 && index < int(node.children.size()) ? bridge.object(node.children[std::size_t(index)].key)
                                                           : nullptr;
}

// Screen coordinates, logical pixels: where a point of the window's client
// area (pixels at 96 dpi, Qt's logical pixels) stands.
QRect onScreen(const LiveWindow& window, const Rect& bounds)
{
    return {window.mapToGlobal(QPoint(bounds.left, bounds.top)), QSize(bounds.width, bounds.height)};
}

QAccessibleInterface* objectAt(AccessibleBridge& bridge, int x, int y)
{
    const QPoint at = bridge.window().mapFromGlobal(QPoint(x, y));
    const AccessibleNode* found = accessibleAt(bridge.tree(), {at.x(), at.y()});
    // The root stands for the window itself, which is no child of its own, so a hit on it counts
    // as no hit.
    return found && found != &bridge.tree() ? bridge.object(found->key) : nullptr;
}

// The window: its name the tree's (a borderless window's is its picture's),
// its children the tree's top nodes.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(LiveWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return toQString(bridge().tree().name);
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return int(bridge().tree().children.size()); }
    QAccessibleInterface* child(int index) const override { return childOf(bridge(), bridge().tree(), index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const int count = childCount();
        // Compares pointers, which works because object() hands out the same object for a key as
        // long as the node stays.
        for (int i = 0; i < count; ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override { return objectAt(bridge(), x, y); }
    QAccessibleInterface* focusChild() const override
    {
        const AccessibleNode* focused = focusedAccessible(bridge().tree());
        return focused ? bridge().object(focused->key) : nullptr;
    }

private:
    // The cast holds because describeWindow() builds this class for a LiveWindow and nothing else.
    AccessibleBridge& bridge() const { return static_cast<LiveWindow*>(widget())->accessible(); }
};

QAccessibleInterface* describeWindow(const QString&, QObject* object)
{
    // Qt asks for every object, the application itself among them.
    auto* window = qobject_cast<LiveWindow*>(object);
    // Qt takes ownership of the object a factory returns; null lets it try its other factories.
    return window ? new WindowAccessible(window) : nullptr;
}

} // namespace

// One node of the tree, found by its key in the tree as it is now. What it
// last said is kept, so that it can still be announced as it leaves.
class NodeAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    NodeAccessible(AccessibleBridge& bridge, const AccessibleNode& node, std::string parent)
        : bridge_(bridge), key_(node.key)
    {
        remember(node, std::move(parent));
    }

    // What the node says now, against what it said when last told.
    void remember(const AccessibleNode& node, std::string parent)
    {
        told_ = node;
        // The children are kept as bare keys: enough to count them and to notice a changed order,
        // without a copy of the whole subtree in each node's object.
        told_.children.clear();
        for (const AccessibleNode& child : node.children)
            told_.children.push_back({.key = child.key});
        parent_ = std::move(parent);
    }
    const AccessibleNode& told() const { return told_; }

    // Valid even when the node has left the tree, because the hide and destroy events are sent
    // through this object after that; now() then answers from the remembered copy.
    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bridge_.window().windowHandle(); }

    // Looked up by the remembered key, so a departed node can still name its parent; for a top
    // node the key is the root's and the window's object comes back.
    QAccessibleInterface* parent() const override { return bridge_.object(parent_); }
    int childCount() const override { return int(now().children.size()); }
    QAccessibleInterface* child(int index) const override
    {
        // Needs the live node: the remembered children carry nothing but keys. A departed node may
        // therefore still report a child count while each child is null.
        const AccessibleNode* node = live();
        return node ? childOf(bridge_, *node, index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The window's object, or one from another part of Qt, fails the cast and gives -1.
        const auto* node = dynamic_cast<const NodeAccessible*>(child);
        return node ? indexIn(now(), node->key_) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // objectAt() searches the whole window, so the hit is climbed until its parent is this
        // node. With this node holding B and B holding C, a hit on C returns B. A hit on this node
        // itself or outside its subtree climbs to the top and gives null.
        QAccessibleInterface* found = objectAt(bridge_, x, y);
        for (QAccessibleInterface* up = found; up; up = up->parent())
            if (up->parent() == this)
                return up;
        return nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return toQString(now().name);
        if (t == QAccessible::Description)
            return toQString(now().description);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return onScreen(bridge_.window(), now().bounds); }
    QAccessible::Role role() const override { return qtRole(now().role); }
    // A window that is not shown shows none of its nodes.
    QAccessible::State state() const override
    {
        const AccessibleNode& node = now();
        QAccessible::State state;
        state.invisible = !live() || !bridge_.window().isVisible();
        state.focusable = node.focusable;
        // The core's focus mark says which node would have the keyboard; it counts as focused
        // while the window has the keyboard too.
        state.focused = node.focused && bridge_.window().hasFocus();
        state.selectable = node.role == AccessibleRole::PageTab;
        state.selected = node.selected;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: with two base classes the action interface lies at another address
        // than the object, and Qt casts the returned void pointer straight back to it.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    // A press of a button or of the banner, and the choice of a tab, are
    // both the desktop's press.
    QStringList actionNames() const override
    {
        return now().action == AccessibleAction::None ? QStringList() : QStringList{pressAction()};
    }
    void doAction(const QString& action) override
    {
        // A screen reader may still hold a node that has gone, or ask for an action not offered
        // here; both do nothing. The core gets the key, not the node.
        if (action == pressAction() && live())
            bridge_.window().events().accessibleAction(key_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const AccessibleNode* live() const { return findAccessible(bridge_.tree(), key_); }
    // The live node, or the last remembered state once it has gone. The reference may point into
    // the tree, so use it at once and do not keep it across a change.
    const AccessibleNode& now() const
    {
        const AccessibleNode* node = live();
        return node ? *node : told_;
    }

    AccessibleBridge& bridge_;
    const std::string key_;
    AccessibleNode told_;
    std::string parent_;
};

void installAccessibility()
{
    // The initialiser of a function's static runs once, so later calls do not install the factory
    // a second time.
    static const bool installed = [] {
        QAccessible::installFactory(describeWindow);
        return true;
    }();
    Q_UNUSED(installed);
}

AccessibleBridge::AccessibleBridge(LiveWindow& window) : window_(window) {}

AccessibleBridge::~AccessibleBridge()
{
    // Deleted through Qt by id, because Qt's registry holds these objects too; a plain delete
    // would leave it with a dangling pointer.
    for (const auto& [key, node] : nodes_)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node));
}

const AccessibleNode& AccessibleBridge::tree() const { return window_.events().accessibleTree(); }

QAccessibleInterface* AccessibleBridge::object(const std::string& key)
{
    const AccessibleNode& root = tree();
    if (key == root.key)
        return QAccessible::queryAccessibleInterface(&window_);
    // Comes before the search of the tree, so a node that has just left still yields its object
    // until forgetGone() runs.
    if (const auto known = nodes_.find(key); known != nodes_.end())
        return known->second;
    const AccessibleNode* node = findAccessible(root, key);
    if (!node)
        return nullptr;
    // The parent is not checked for null: the root was dealt with above, so a node found here has
    // one.
    auto* made = new NodeAccessible(*this, *node, accessibleParent(root, key)->key);
    // Registering gives the object the id by which it is later deleted.
    QAccessible::registerAccessibleInterface(made);
    nodes_.emplace(key, made);
    return made;
}

void AccessibleBridge::changed(const std::vector<AccessibleChange>& changes)
{
    if (!QAccessible::isActive()) {
        // With no screen reader listening no event is sent, but objects made earlier must still go
        // when their nodes do.
        forgetGone();
        return;
    }
    // The order counts. Announcing needs the old remembered state and the objects of removed
    // nodes, so it comes first. forgetGone() must then run before the loop below, which
    // dereferences findAccessible() unchecked and relies on the tree holding each remaining key.
    for (const AccessibleChange& change : changes)
        announce(change);
    forgetGone();
    const AccessibleNode& root = tree();
    for (const auto& [key, node] : nodes_)
        node->remember(*findAccessible(root, key), accessibleParent(root, key)->key);
}

void AccessibleBridge::windowFocused()
{
    if (const AccessibleNode* focused = focusedAccessible(tree()); focused && QAccessible::isActive())
        announce({AccessibleChange::Kind::Focused, focused->key});
}

// Nodes that come are created and shown, nodes that go hidden and destroyed;
// a node that says otherwise is announced by what it says otherwise. The
// window's own showing and focus Qt announces itself.
void AccessibleBridge::announce(const AccessibleChange& change)
{
    const auto send = [](QAccessibleInterface* object, QAccessible::Event type) {
        QAccessibleEvent event(object, type);
        QAccessible::updateAccessibility(&event);
    };
    if (change.key == tree().key)
        return;
    // Handled before object() is called, since the node is no longer in the tree. A node whose
    // object was never made is unknown to the screen reader and needs no farewell.
    if (change.kind == AccessibleChange::Kind::Removed) {
        if (const auto known = nodes_.find(change.key); known != nodes_.end()) {
            send(known->second, QAccessible::ObjectHide);
            send(known->second, QAccessible::ObjectDestroyed);
        }
        return;
    }
    QAccessibleInterface* object = this->object(change.key);
    if (!object)
        return;
    switch (change.kind) {
    case AccessibleChange::Kind::Added:
        send(object, QAccessible::ObjectCreated);
        send(object, QAccessible::ObjectShow);
        break;
    case AccessibleChange::Kind::Focused:
        // Without the window's focus the event is held back; windowFocused() sends it when the
        // keyboard arrives.
        if (window_.hasFocus())
            send(object, QAccessible::Focus);
        break;
    case AccessibleChange::Kind::Changed: {
        // If object() has just made this object, its remembered state is the present tree, so no
        // difference is found and nothing is sent.
        const AccessibleNode& was = static_cast<NodeAccessible*>(object)->told();
        const AccessibleNode& now = *findAccessible(tree(), change.key);
        if (was.name != now.name)
            send(object, QAccessible::NameChanged);
        if (was.description != now.description)
            send(object, QAccessible::DescriptionChanged);
        if (was.focusable != now.focusable || was.selected != now.selected) {
            // The flags name which states changed, not their new values: a tab that loses its
            // selection sets selected here as well.
            QAccessible::State states;
            states.focusable = was.focusable != now.focusable;
            states.selected = was.selected != now.selected;
            QAccessibleStateChangeEvent event(object, states);
            QAccessible::updateAccessibility(&event);
        }
        if (was.bounds != now.bounds)
            send(object, QAccessible::LocationChanged);
        // Compares keys in order, so a, b becoming b, a or a, b, c is a reorder, while a child
        // that merely changed its name is not.
        if (!std::equal(was.children.begin(), was.children.end(), now.children.begin(), now.children.end(),
                        [](const AccessibleNode& a, const AccessibleNode& b) { return a.key == b.key; }))
            send(object, QAccessible::ObjectReorder);
        break;
    }
    case AccessibleChange::Kind::Removed:
        break;
    }
}

void AccessibleBridge::forgetGone()
{
    const AccessibleNode& root = tree();
    for (auto node = nodes_.begin(); node != nodes_.end();) {
        if (findAccessible(root, node->first)) {
            ++node;
            continue;
        }
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node->second));
        // Continues from the iterator erase() returns, since the erased one is no longer valid.
        node = nodes_.erase(node);
    }
}

} // namespace korvello::platform
