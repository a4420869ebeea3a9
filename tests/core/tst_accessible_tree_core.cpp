// The tree a screen reader is given, built from the real windows'
// descriptions in the states a user meets them in: the welcome panel, the
// lesson book on a lesson page, a locked lesson, the sponsorship page and
// the splash; the changes a page turn announces.
// Plain C++: no toolkit, no display. Each failing row prints one line; the
// exit status counts the failures.

#include "forms/Forms.h"
#include "model/AccessibleTree.h"
#include "tests/core/Expect.h"

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace korvello;

namespace {

using namespace korvello::tests;

// Every control visible unless hidden, the given current tabs, others 0.
class States final : public ControlStates {
public:
    // The sets are taken by value and moved in, leaving the scene's own copies as they were. They
    // hold views, so the names must outlive this object; the scenes use string literals.
    States(std::set<std::string_view> hidden, std::map<std::string_view, int> tabs)
        : hidden_(std::move(hidden)), tabs_(std::move(tabs))
    {
    }
    bool visible(std::string_view control) const override { return !hidden_.count(control); }
    int currentTab(std::string_view tabs) const override
    {
        // A strip the scene does not mention is on tab 0. Looking it up with find keeps the method
        // const and adds no entry.
        const auto at = tabs_.find(tabs);
        return at == tabs_.end() ? 0 : at->second;
    }

private:
    std::set<std::string_view> hidden_;
    std::map<std::string_view, int> tabs_;
};

// Puts a node before its children, so the list follows the tree's own order. The pointers lead
// into the tree and hold only while the root lives unchanged.
void collect(const AccessibleNode& node, std::vector<const AccessibleNode*>& all)
{
    all.push_back(&node);
    for (const AccessibleNode& child : node.children)
        collect(child, all);
}

// The root itself is a candidate too, and matches keep the order collect gave them; welcome relies
// on this when it takes the first text as the title.
std::vector<const AccessibleNode*> nodes(const AccessibleNode& root, AccessibleRole role)
{
    std::vector<const AccessibleNode*> all, found;
    collect(root, all);
    for (const AccessibleNode* node : all)
        if (node->role == role)
            found.push_back(node);
    return found;
}

std::vector<std::string> names(const std::vector<const AccessibleNode*>& found)
{
    std::vector<std::string> list;
    for (const AccessibleNode* node : found)
        list.push_back(node->name);
    return list;
}

// The separator goes in only once there is text before it: "Intro" and "1" give "Intro | 1", and
// an empty list gives an empty string.
std::string joined(const std::vector<std::string>& list)
{
    std::string text;
    for (const std::string& item : list)
        text += (text.empty() ? "" : " | ") + item;
    return text;
}

// Returns the first match in tree order, or null. The role matters as well as the name: on the
// sponsorship page the window and its picture share one name.
const AccessibleNode* named(const AccessibleNode& root, AccessibleRole role, std::string_view name)
{
    for (const AccessibleNode* node : nodes(root, role))
        if (node->name == name)
            return node;
    return nullptr;
}

bool hasText(const AccessibleNode& root, std::string_view text) { return named(root, AccessibleRole::StaticText, text); }

// The text panels as described, the time as a clock would show it.
std::string panelText(const ControlDesc& bar, int panel)
{
    // Panel numbers start at 0, so 2 is the third panel. A fixed time there lets the checks
    // compare exact text whatever the clock says.
    return panel == 2 ? "10:48 PM" : std::string(bar.as<StatusBar>()->panels[panel].text);
}

struct Scene {
    const char* name;
    // Held by reference, so the description must outlive the scene.
    const FormDesc& form;
    std::set<std::string_view> hidden;
    std::map<std::string_view, int> tabs;
    // A control's name, which main turns into its description with findControl before building the
    // tree.
    std::string_view focused;
    std::function<void(const char* scene, const AccessibleNode& root)> check;
};

void welcome(const char* scene, const AccessibleNode& root)
{
    const std::string read = joined(names(nodes(root, AccessibleRole::StaticText)));
    expect(std::string(scene) + ": the welcome text is read, its title first",
           names(nodes(root, AccessibleRole::StaticText)).front() == "Welcome!" &&
               hasText(root, "Consequently a Version 2.0 will be released with 5 more lessons."),
           read);
    // The lesson book's own node stays in the tree, since a later row finds it by key; what must
    // be missing is its text and its page tabs.
    expect(std::string(scene) + ": the lesson book under the panel is not read",
           !hasText(root, "Lesson 1") && nodes(root, AccessibleRole::PageTab).empty(), read);
    const AccessibleNode* enter = named(root, AccessibleRole::PushButton, "Enter the Lessons!");
    expect(std::string(scene) + ": \"Enter the Lessons!\" is pressed",
           enter && enter->action == AccessibleAction::Press && enter->focusable && !enter->focused);
    // The lesson book's tabs lie under the panel: the keyboard starts on the
    // banner strip, the first control in its order that is seen.
    expect(std::string(scene) + ": the banner strip has the keyboard, the lesson book under the panel takes none",
           findAccessible(root, "Picture4")->focused && !findAccessible(root, "SSTab1")->focusable);
    // 96-dpi pixels in the window's client area: the button at 7320,4560
    // twips (488,304) in the panel's client area, inside the panel's
    // 2-pixel border at the window's top-left.
    expect(std::string(scene) + ": the button's place", enter && enter->bounds == Rect{490, 306, 129, 33},
           enter ? show(enter->bounds) : "");
}

void lessonPage(const char* scene, const AccessibleNode& root)
{
    const std::vector<const AccessibleNode*> tabs = nodes(root, AccessibleRole::PageTab);
    std::vector<std::string> selected;
    for (const AccessibleNode* tab : tabs)
        if (tab->selected)
            selected.push_back(tab->name);
    expect(std::string(scene) + ": the lesson tabs and the pager's, the current ones selected",
           names(tabs) == std::vector<std::string>{"Lesson 1", "Lesson 2", "Lesson 3", "Lesson 4", "Lesson 5", "Intro",
                                                    "1", "2", "3", "4", "End"} &&
               selected == std::vector<std::string>{"Lesson 1", "1"} && tabs.front()->action == AccessibleAction::Switch,
           joined(names(tabs)) + " / selected: " + joined(selected));
    expect(std::string(scene) + ": the page's title and its music", hasText(root, "1st Pattern") &&
                                                                        named(root, AccessibleRole::Graphic,
                                                                              "Notation and tablature of the 1st pattern"));
    expect(std::string(scene) + ": the hidden welcome panel and the other pages are absent",
           !hasText(root, "Welcome!") && !hasText(root, "2nd Pattern") && !findAccessible(root, "Picture8"));
    const AccessibleNode* banner = named(root, AccessibleRole::Graphic, "Sponsorship banner");
    expect(std::string(scene) + ": the banner is a named, pressable graphic in the banner strip",
           banner && banner->action == AccessibleAction::Press && banner->focusable &&
               findAccessible(*findAccessible(root, "Picture4"), "Picture9") == banner);
    expect(std::string(scene) + ": a screen reader climbs from the banner to its strip, from the strip to the window",
           accessibleParent(root, "Picture9") == findAccessible(root, "Picture4") &&
               accessibleParent(root, "Picture4") == &root && !accessibleParent(root, root.key) &&
               !accessibleParent(root, "Picture8"));
    const std::vector<const AccessibleNode*> bars = nodes(root, AccessibleRole::StatusBar);
    expect(std::string(scene) + ": the status bar's panels, live texts included, at the window's bottom",
           bars.size() == 1 && names({&bars[0]->children[0], &bars[0]->children[2]}) ==
                                   std::vector<std::string>{"Electric Korvello v1.0 (DEMO)", "10:48 PM"} &&
               bars[0]->bounds == Rect{0, 400, 633, 27},
           bars.empty() ? "" : joined(names({&bars[0]->children[0], &bars[0]->children[2]})) + " at " +
                                   show(bars[0]->bounds));
    // A tabbed container's keyboard is its tabs': the screen reader moves to
    // a tab, never to the container around them.
    expect(std::string(scene) + ": the lesson book's tabbed containers are not focusable, their tabs are",
           !findAccessible(root, "SSTab1")->focusable && !findAccessible(root, "SSTab2")->focusable &&
               findAccessible(root, "SSTab1/tab/0")->focusable && findAccessible(root, "SSTab2/tab/1")->focusable);
    // Top to bottom: the lesson book, the banner strip, the status bar.
    expect(std::string(scene) + ": the window's children in reading order",
           root.children.size() == 3 && root.children[0].key == "SSTab1" && root.children[1].key == "Picture4" &&
               root.children[2].key == "StatusBar1");
}

// Tab 2 counted from 0 is "Lesson 3".
void lockedLesson(const char* scene, const AccessibleNode& root)
{
    expect(std::string(scene) + ": the notice alone on the page",
           hasText(root, "This lesson is not available in the DEMO version") && !hasText(root, "1st Pattern") &&
               named(root, AccessibleRole::PageTab, "Lesson 3")->selected,
           joined(names(nodes(root, AccessibleRole::StaticText))));
    // The scene names the strip as focused, but the tree must hand the focus on to the current tab
    // and not mark the strip as well.
    expect(std::string(scene) + ": the keyboard on the lesson tabs is on the current tab",
           named(root, AccessibleRole::PageTab, "Lesson 3")->focused &&
               !findAccessible(root, "SSTab1")->focused);
}

void sponsorshipPage(const char* scene, const AccessibleNode& root)
{
    // Checked for null in the row's condition before its description is read.
    const AccessibleNode* picture = named(root, AccessibleRole::Graphic, "Sponsorship page");
    expect(std::string(scene) + ": a borderless window named for its picture, which reads its notice",
           root.role == AccessibleRole::Window && root.name == "Sponsorship page" && picture &&
               picture->description.find("sponsoring@example.com") != std::string::npos,
           root.name);
    expect(std::string(scene) + ": its \"OK\" button",
           named(root, AccessibleRole::PushButton, "OK") &&
               named(root, AccessibleRole::PushButton, "OK")->action == AccessibleAction::Press);
}

// A timer shows nothing: the splash is its picture alone, and every node a
// screen reader lands on says something.
void splash(const char* scene, const AccessibleNode& root)
{
    std::vector<const AccessibleNode*> all;
    collect(root, all);
    std::vector<std::string> keys;
    bool named = true;
    for (const AccessibleNode* node : all) {
        keys.push_back(node->key);
        named = named && !node->name.empty();
    }
    expect(std::string(scene) + ": the window and its picture, each named, no node for the timer",
           keys == std::vector<std::string>{"Form2", "Image1"} && named, joined(keys));
}

// ">>" on page 1 turns the pager to page 2: the new page's tab is selected,
// the old one's no longer, and both are announced as changed.
void pageTurn()
{
    const auto tree = [](int page) {
        const States states({"Picture8"}, {{"SSTab2", page}});
        return accessibleTree(forms::Form1, {.states = states, .focused = findControl(forms::Form1, "Command4"),
                                             .panelText = panelText});
    };
    const AccessibleNode before = tree(1);
    const AccessibleNode after = tree(2);
    expect("after >>: the page tab of page 2 selected, of page 1 not",
           findAccessible(after, "SSTab2/tab/2")->selected && !findAccessible(after, "SSTab2/tab/1")->selected);
    std::vector<std::string> changed;
    for (const AccessibleChange& change : accessibleChanges(&before, after))
        if (change.kind == AccessibleChange::Kind::Changed && change.key.starts_with("SSTab2/tab/"))
            changed.push_back(change.key);
    expect("after >>: both page tabs announced as changed",
           changed == std::vector<std::string>{"SSTab2/tab/1", "SSTab2/tab/2"}, joined(changed));
}

// Only the node of the control with the keyboard is focused (a tabbed
// container's through its current tab); a current tab elsewhere is
// selected, not focused.
void onlyTheKeyboardsNodeFocused(const char* scene, const AccessibleNode& root, const ControlDesc* focused)
{
    std::vector<const AccessibleNode*> all;
    collect(root, all);
    std::vector<std::string> keys;
    const AccessibleNode* found = nullptr;
    for (const AccessibleNode* node : all)
        if (node->focused) {
            keys.push_back(node->key);
            found = node;
        }
    expect(std::string(scene) + ": one node focused, the keyboard's",
           focused ? keys.size() == 1 && found->control == focused : keys.empty(), joined(keys));
}

} // namespace

int main()
{
    const Scene scenes[] = {
        {"the welcome panel", forms::Form1, {}, {}, "Picture4", welcome},
        {"the lesson book on page 1", forms::Form1, {"Picture8"}, {{"SSTab2", 1}}, "Command2", lessonPage},
        {"a locked lesson", forms::Form1, {"Picture8"}, {{"SSTab1", 2}}, "SSTab1", lockedLesson},
        {"the sponsorship page", forms::Form3, {}, {}, "Command1", sponsorshipPage},
        {"the splash", forms::Form2, {}, {}, "", splash},
    };
    for (const Scene& scene : scenes) {
        const States states(scene.hidden, scene.tabs);
        const AccessibleNode root = accessibleTree(
            scene.form, {.states = states, .focused = findControl(scene.form, scene.focused), .panelText = panelText});
        scene.check(scene.name, root);
        onlyTheKeyboardsNodeFocused(scene.name, root, findControl(scene.form, scene.focused));
    }
    pageTurn();
    expect("the splash is named for its picture", accessibleWindowName(forms::Form2) == "Korvello DEMO splash");
    expect("the actions' words", actionName(AccessibleAction::Press) == "Press" &&
                                     actionName(AccessibleAction::Switch) == "Switch" &&
                                     actionName(AccessibleAction::None).empty());
    std::printf("accessible tree: %d failing\n", failures);
    return status();
}
