/*
 * Builds a snapshot of a window as a tree of nodes for a screen reader, and compares two snapshots
 * to tell what changed. Building recurses: a container's shown controls become nodes, and each of
 * those that is itself a container gathers its own, every level being sorted by position.
 * Positions travel down in twips and become window pixels at each node. The search functions walk
 * a finished tree depth first, and the comparison matches nodes by key and role. The naming and
 * role rules at the end read the description alone, and the builder fills its nodes from them.
 */
#include "model/AccessibleTree.h"

#include "model/Covering.h"
#include "model/Credits.h"
#include "model/PictureAssets.h"
#include "model/StatusPanels.h"
#include "model/TabStrip.h"
#include "model/Units.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace korvello {

namespace {

// The words spoken for a picture say what the picture spells; both must
// agree with the author's name and addresses the artwork uses.
constexpr bool describes(std::string_view picture, std::string_view words)
{
    // A picture missing from the assets yields false, so the assertions below stop the build for a
    // lost picture as well as for changed words.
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

Rect pixels(int leftTwips, int topTwips, int widthTwips, int heightTwips)
{
    return {pixelsFromTwips(leftTwips), pixelsFromTwips(topTwips), pixelsFromTwips(widthTwips),
            pixelsFromTwips(heightTwips)};
}

// Top to bottom, then left to right; the description's order among equals.
void sortForReading(std::vector<AccessibleNode>& nodes)
{
    // The top decides before the left, to the pixel: nodes at (top 10, left 50), (10, 5) and (3,
    // 80) come out as (3, 80), (10, 5), (10, 50). The sort has to be stable, or nodes with the
    // same corner could change places.
    std::stable_sort(nodes.begin(), nodes.end(), [](const AccessibleNode& a, const AccessibleNode& b) {
        return std::pair(a.bounds.top, a.bounds.left) < std::pair(b.bounds.top, b.bounds.left);
    });
}

// Lives for one accessibleTree() call. controlsIn() and controlNode() call each other, one round
// for each level of nesting, and hand down the origin in twips; converting to pixels only at the
// node keeps rounding from adding up through nested containers.
class TreeBuilder {
public:
    TreeBuilder(const FormDesc& form, const AccessibleWindowState& live) : form_(form), live_(live) {}

    AccessibleNode window() const
    {
        AccessibleNode node{.key = std::string(form_.name), .role = AccessibleRole::Window,
                            .name = std::string(accessibleWindowName(form_)),
                            .bounds = pixels(0, 0, form_.clientWidth, form_.clientHeight)};
        // The form's name serves as the outermost container. controlsIn() returns stacking order,
        // so the caller has to sort.
        node.children = controlsIn(form_.name, 0, 0);
        sortForReading(node.children);
        return node;
    }

private:
    // The shown controls in `container` (itself shown), whose client area starts at
    // originLeft, originTop twips in the window's; a control wholly under a
    // window above it in the stack is not seen. The welcome panel hides the
    // whole lesson book that way.
    std::vector<AccessibleNode> controlsIn(std::string_view container, int originLeft, int originTop) const
    {
        std::vector<AccessibleNode> nodes;
        const ControlDesc* containerControl = findControl(form_, container);
        // One list serves twice: it is the order the nodes are made in, which the stable sort
        // keeps among equals, and it is what coveredBySibling() judges each control against. A
        // control left out here takes everything inside it along, since only controlNode() goes
        // deeper.
        const std::vector<const ControlDesc*> order = stackingOrder(form_, container);
        for (const ControlDesc* control : order)
            if (control->kind() != Kind::Timer && showsInContainer(live_.states, *control, containerControl) &&
                !coveredBySibling(form_, live_.states, *control, order))
                nodes.push_back(controlNode(*control, originLeft, originTop));
        return nodes;
    }

    AccessibleNode controlNode(const ControlDesc& control, int originLeft, int originTop) const
    {
        // A tabbed container's keyboard is its tabs', while they are seen.
        const auto* tabs = control.as<TabbedContainer>();
        // False both for a control that has no tabs and for a tabbed container whose strip is
        // covered. In the second case the container's own node carries the focus, so the keyboard
        // still has a place in the tree.
        const bool tabsShown = tabs && !stripCovered(form_, live_.states, control);
        // Focus is decided by address, so live_.focused must point at the form's own ControlDesc,
        // not at a copy of it.
        AccessibleNode node{.key = std::string(control.name), .role = accessibleRole(control),
                            .name = std::string(accessibleName(control)),
                            .description = std::string(accessibleDescription(control)),
                            .focusable = !tabsShown && reachableByKeyboard(form_, live_.states, control),
                            .focused = &control == live_.focused && !tabsShown,
                            .action = accessibleAction(control), .control = &control,
                            .bounds = pixels(originLeft + control.left, originTop + control.top, control.width,
                                             control.height)};
        // The described left, top and width are not used: in a window 6000 twips high, a bar of
        // 375 stands at 5625. The bounds must be replaced before panels() runs, which offsets each
        // panel from them. The early return leaves the panels in their numbered order, unsorted.
        if (const auto* bar = control.as<StatusBar>()) {
            // Docked along the bottom of the window, across its width.
            node.bounds = pixels(0, form_.clientHeight - control.height, form_.clientWidth, control.height);
            node.children = panels(control, *bar, node.bounds);
            return node;
        }
        // Goes in ahead of the contained controls, so the tab list is read first if one of them
        // shares its top left corner.
        if (tabsShown)
            node.children.push_back(tabList(control, *tabs, node.bounds));
        if (isContainer(control.kind())) {
            // The client area is measured from the control's own corner, hence three terms: with
            // an origin of 100, a control at 200 and a client left of 30, the children start at
            // 330 twips.
            const Rect client = clientArea(control);
            std::vector<AccessibleNode> inside =
                controlsIn(control.name, originLeft + control.left + client.left, originTop + control.top + client.top);
            std::move(inside.begin(), inside.end(), std::back_inserter(node.children));
            sortForReading(node.children);
        }
        return node;
    }

    // The tabs along the strip; the focus of the container is its current
    // tab's, the one a key would act on.
    AccessibleNode tabList(const ControlDesc& control, const TabbedContainer& tabs, const Rect& at) const
    {
        // The strip is laid out in pixels from the container's corner, so each rectangle taken
        // from it is shifted by `at` to become the window's. A tab's bounds are therefore not
        // relative to the list node.
        const TabStripGeometry strip(at.width, at.height, pixelsFromTwips(tabs.tabHeight), tabs.tabsPerRow,
                                     tabs.tabOrientation == TabOrientation::Right);
        const Rect stripRect = strip.strip();
        AccessibleNode list{.key = std::string(control.name) + "/tabs", .role = AccessibleRole::PageTabList,
                            .control = &control,
                            .bounds = {at.left + stripRect.left, at.top + stripRect.top, stripRect.width,
                                       stripRect.height}};
        // Selection and focus both hang on this index; a value outside the tabs' range leaves no
        // tab selected or focused.
        const int current = live_.states.currentTab(control.name);
        // The count comes from `tabs`, not from the captions: with 4 tabs and 3 captions, tab 3
        // still gets a node, with an empty name.
        for (int i = 0; i < tabs.tabs; ++i) {
            const Rect tab = strip.tab(i);
            list.children.push_back(AccessibleNode{
                .key = std::string(control.name) + "/tab/" + std::to_string(i), .role = AccessibleRole::PageTab,
                .name = i < int(tabs.tabCaptions.size()) ? std::string(tabs.tabCaptions[i]) : std::string(),
                .focusable = true, .focused = i == current && &control == live_.focused, .selected = i == current,
                .action = AccessibleAction::Switch, .control = &control, .tab = i,
                .bounds = {at.left + tab.left, at.top + tab.top, tab.width, tab.height}});
        }
        return list;
    }

    std::vector<AccessibleNode> panels(const ControlDesc& control, const StatusBar& bar, const Rect& at) const
    {
        std::vector<AccessibleNode> nodes;
        // The rectangles decide how many nodes there are, and the same index reads bar.panels when
        // no panelText is set, so there must be no more rectangles than panels.
        const std::vector<Rect> rects = statusPanelRects(bar, at.height, live_.panelNeeds);
        for (int i = 0; i < int(rects.size()); ++i)
            nodes.push_back(AccessibleNode{
                .key = std::string(control.name) + "/panel/" + std::to_string(i), .role = AccessibleRole::StaticText,
                .name = live_.panelText ? live_.panelText(control, i) : std::string(bar.panels[i].text),
                .control = &control,
                .bounds = {at.left + rects[i].left, at.top + rects[i].top, rects[i].width, rects[i].height}});
        return nodes;
    }

    // Held by reference: both must outlive the builder.
    const FormDesc& form_;
    const AccessibleWindowState& live_;
};

} // namespace

// The tree owns its strings but its nodes point at the form's controls, so the form must outlive
// it. `live` is needed only during the call.
AccessibleNode accessibleTree(const FormDesc& form, const AccessibleWindowState& live)
{
    return TreeBuilder(form, live).window();
}

// The result points into the tree and is good only while that tree stands unchanged. The same
// holds for the other searches below.
const AccessibleNode* findAccessible(const AccessibleNode& root, std::string_view key)
{
    if (root.key == key)
        return &root;
    for (const AccessibleNode& child : root.children)
        if (const AccessibleNode* found = findAccessible(child, key))
            return found;
    return nullptr;
}

const AccessibleNode* accessibleParent(const AccessibleNode& root, std::string_view key)
{
    // The keys of the children are compared, never the root's own, which is why the root has no
    // parent to give.
    for (const AccessibleNode& child : root.children) {
        if (child.key == key)
            return &root;
        if (const AccessibleNode* found = accessibleParent(child, key))
            return found;
    }
    return nullptr;
}

const AccessibleNode* focusedAccessible(const AccessibleNode& root)
{
    // A node is tested before its children, so the outermost focused node would win.
    if (root.focused)
        return &root;
    for (const AccessibleNode& child : root.children)
        if (const AccessibleNode* found = focusedAccessible(child))
            return found;
    return nullptr;
}

const AccessibleNode* accessibleAt(const AccessibleNode& root, Point at)
{
    // A point outside a node ends the search there, so a child's part that sticks out of its
    // parent is not found.
    if (!root.bounds.contains(at))
        return nullptr;
    // Children are in reading order, so where two overlap the lower one, or the one further right
    // on the same top, is taken.
    for (auto child = root.children.rbegin(); child != root.children.rend(); ++child)
        if (const AccessibleNode* found = accessibleAt(*child, at))
            return found;
    return &root;
}

namespace {

// What a node says and where it stands, its children left out but for their
// order.
bool saysAsBefore(const AccessibleNode& a, const AccessibleNode& b)
{
    // Focus is left out because accessibleChanges() reports it by itself. Children are compared by
    // key alone, as added() visits them in turn; a child gained or lost makes the lists unequal,
    // so its parent counts as changed too.
    return a.role == b.role && a.name == b.name && a.description == b.description && a.focusable == b.focusable &&
           a.selected == b.selected && a.action == b.action && a.bounds == b.bounds &&
           std::equal(a.children.begin(), a.children.end(), b.children.begin(), b.children.end(),
                      [](const AccessibleNode& x, const AccessibleNode& y) { return x.key == y.key; });
}

void added(const AccessibleNode& node, const AccessibleNode* before, std::vector<AccessibleChange>& changes)
{
    // The whole earlier tree is searched, not just the same parent, so a node found elsewhere in
    // it is not new.
    const AccessibleNode* was = before ? findAccessible(*before, node.key) : nullptr;
    // The same key with another role is a different thing: removed() applies the same test, so the
    // pair reports it as gone and then as new. Returning here leaves the children to go with the
    // node.
    if (!was || was->role != node.role) {
        changes.push_back({AccessibleChange::Kind::Added, node.key});
        return;
    }
    if (!saysAsBefore(*was, node))
        changes.push_back({AccessibleChange::Kind::Changed, node.key});
    for (const AccessibleNode& child : node.children)
        added(child, before, changes);
}

void removed(const AccessibleNode& node, const AccessibleNode& after, std::vector<AccessibleChange>& changes)
{
    // Mirrors added() with the trees exchanged, but says nothing of nodes that merely changed.
    const AccessibleNode* now = findAccessible(after, node.key);
    if (!now || now->role != node.role) {
        changes.push_back({AccessibleChange::Kind::Removed, node.key});
        return;
    }
    for (const AccessibleNode& child : node.children)
        removed(child, after, changes);
}

} // namespace

std::vector<AccessibleChange> accessibleChanges(const AccessibleNode* before, const AccessibleNode& after)
{
    std::vector<AccessibleChange> changes;
    // Removals must come before additions: a key whose role changed appears in both, and the other
    // order would end with the new node removed.
    if (before)
        removed(*before, after, changes);
    added(after, before, changes);
    const AccessibleNode* focus = focusedAccessible(after);
    const AccessibleNode* wasFocus = before ? focusedAccessible(*before) : nullptr;
    // Keys are compared because the two trees hold separate nodes. When the keyboard leaves the
    // window's nodes altogether, nothing is reported.
    if (focus && (!wasFocus || wasFocus->key != focus->key))
        changes.push_back({AccessibleChange::Kind::Focused, focus->key});
    return changes;
}

std::string_view accessibleWindowName(const FormDesc& form)
{
    if (form.borderStyle != BorderStyle::None)
        return form.caption;
    // The first match in the description's order names the window, whether or not the control is
    // shown at the moment.
    for (const ControlDesc& control : form.controls) {
        const PictureAsset* asset = findPictureAsset(pictureOf(control));
        // Only a direct child of the form counts, as its position is then in the window's twips.
        // Overhang is allowed: left -15 and width 6030 reach 6015, enough for a client width of
        // 6000.
        const bool coversWindow = control.in == form.name && control.left <= 0 && control.top <= 0 &&
                                  control.left + control.width >= form.clientWidth &&
                                  control.top + control.height >= form.clientHeight;
        if (asset && coversWindow)
            return asset->description;
    }
    return {};
}

AccessibleRole accessibleRole(const ControlDesc& control)
{
    // A tabbed container is a pane too; its tabs get their own roles in the tree builder.
    switch (control.kind()) {
    case Kind::CommandButton:
        return AccessibleRole::PushButton;
    case Kind::Label:
        return AccessibleRole::StaticText;
    case Kind::StatusBar:
        return AccessibleRole::StatusBar;
    case Kind::PictureBox:
    case Kind::Image:
        // A picture box without a picture is a plain pane of its children.
        return findPictureAsset(pictureOf(control)) ? AccessibleRole::Graphic : AccessibleRole::Pane;
    case Kind::TabbedContainer:
    case Kind::Timer:
        break;
    }
    return AccessibleRole::Pane;
}

std::string_view accessibleName(const ControlDesc& control)
{
    // The caption is final for a button or label: an empty one gives an empty name, with no turn
    // to a picture.
    if (const auto* button = control.as<CommandButton>())
        return button->caption;
    if (const auto* label = control.as<Label>())
        return label->caption;
    const PictureAsset* asset = findPictureAsset(pictureOf(control));
    return asset ? asset->description : std::string_view();
}

std::string_view accessibleDescription(const ControlDesc& control)
{
    const PictureAsset* asset = findPictureAsset(pictureOf(control));
    return asset ? asset->longDescription : std::string_view();
}

AccessibleAction accessibleAction(const ControlDesc& control)
{
    // A tabbed container gets None here, since Switch belongs to its single tabs, where tabList()
    // sets it.
    if (control.kind() == Kind::CommandButton)
        return AccessibleAction::Press;
    // A picture box with a Click (the sponsorship banner) is pressed as a
    // button is.
    if (const auto* box = control.as<PictureBox>(); box && box->click)
        return AccessibleAction::Press;
    return AccessibleAction::None;
}

std::string_view actionName(AccessibleAction action)
{
    switch (action) {
    case AccessibleAction::Press:
        return "Press";
    case AccessibleAction::Switch:
        return "Switch";
    case AccessibleAction::None:
        break;
    }
    return {};
}

} // namespace korvello
