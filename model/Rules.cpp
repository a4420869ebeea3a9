/*
 * Answers questions about a form's description: which controls lie in which container, what is
 * shown, where the keyboard goes next, how much of a picture is visible, and whether the
 * description is consistent. Containment is stored as names, so most answers look up a control's
 * `in` and climb outwards until no control has that name, which normally means the form is
 * reached. Nothing is cached; visibility and current tabs come from the ControlStates passed in.
 * Climbs are bounded by the number of controls, since validate itself must survive a faulty
 * description.
 */
#include "model/Rules.h"

#include "model/Covering.h"
#include "model/PictureAssets.h"
#include "model/Units.h"

#include <algorithm>
#include <map>
#include <set>

namespace korvello {

namespace {

int borderTwips(BorderStyle style, Appearance appearance) { return borderPixels(style, appearance) * kTwipsPerPixel; }

// The client area of `container` (the form or a control) in form twips.
Rect clientAreaInForm(const FormDesc& form, std::string_view container, int depth = 0)
{
    // A name that belongs to no control, such as the form's own, ends the climb at the form's
    // client area; the depth limit ends it for controls that contain each other.
    const ControlDesc* control = findControl(form, container);
    if (!control || depth > static_cast<int>(form.controls.size()))
        return {0, 0, form.clientWidth, form.clientHeight};
    // Offsets add up from the outside in: a container whose client area starts at 600, a control
    // at 300 in it and a border of 30 give 930. The size is the control's own, not cut by the
    // containers around it.
    const Rect outer = clientAreaInForm(form, control->in, depth + 1);
    const Rect client = clientArea(*control);
    return {outer.left + control->left + client.left, outer.top + control->top + client.top, client.width,
            client.height};
}

} // namespace

std::string_view pictureOf(const ControlDesc& control)
{
    if (const auto* box = control.as<PictureBox>())
        return box->picture;
    if (const auto* image = control.as<Image>())
        return image->picture;
    return {};
}

const FormDesc* findForm(const Project& project, std::string_view name)
{
    for (const FormDesc* form : project.forms)
        if (form && form->name == name)
            return form;
    return nullptr;
}

// Null also stands for the form itself, which is not among its controls, and callers rely on that
// to detect the outermost level. The result points at the form's own entry, so it can be compared
// by address, as painting does for the focused control.
const ControlDesc* findControl(const FormDesc& form, std::string_view name)
{
    for (const ControlDesc& control : form.controls)
        if (control.name == name)
            return &control;
    return nullptr;
}

std::vector<const ControlDesc*> children(const FormDesc& form, std::string_view container)
{
    std::vector<const ControlDesc*> result;
    for (const ControlDesc& control : form.controls)
        if (control.in == container)
            result.push_back(&control);
    return result;
}

std::vector<const ControlDesc*> stackingOrder(const FormDesc& form, std::string_view container)
{
    std::vector<const ControlDesc*> result = children(form, container);
    // Controls with a window of their own come first; the stable partition keeps the described
    // order within both groups.
    std::stable_partition(result.begin(), result.end(),
                          [](const ControlDesc* control) { return hasOwnWindow(control->kind()); });
    return result;
}

std::vector<const ControlDesc*> keyboardOrder(const FormDesc& form)
{
    std::vector<const ControlDesc*> result;
    for (const ControlDesc& control : form.controls)
        if (takesFocus(control.kind()))
            result.push_back(&control);
    // Stable, so controls sharing a TabIndex keep the order of their description.
    std::stable_sort(result.begin(), result.end(),
                     [](const ControlDesc* a, const ControlDesc* b) { return a->tabIndex < b->tabIndex; });
    return result;
}

bool showsInContainer(const ControlStates& states, const ControlDesc& control, const ControlDesc* container)
{
    if (!states.visible(control.name))
        return false;
    // A tab matters only directly inside a tabbed container; a null container, meaning the form,
    // leaves visibility alone to decide.
    return !container || container->kind() != Kind::TabbedContainer ||
           states.currentTab(container->name) == control.tab;
}

// Climbs from the control to the form and fails at the first level that is hidden or on a tab not
// current. A control whose outermost container is unknown counts as not shown, and a name that is
// no control is shown only if it is the form's.
bool isShown(const FormDesc& form, const ControlStates& states, std::string_view name)
{
    const ControlDesc* control = findControl(form, name);
    // Bounded by the number of controls, so a containment loop cannot hang.
    for (std::size_t depth = 0; control && depth <= form.controls.size(); ++depth) {
        const ControlDesc* container = findControl(form, control->in);
        if (!showsInContainer(states, *control, container))
            return false;
        if (!container)
            return control->in == form.name;
        control = container;
    }
    return name == form.name;
}

// Wraps round at both ends: with A, B, C reachable, forward from C gives A and backward from A
// gives C. A `current` that is null or no longer reachable starts at the first control, or at the
// last when going backward. A lone reachable control is its own successor.
const ControlDesc* nextInKeyboardOrder(const FormDesc& form, const ControlStates& states, const ControlDesc* current,
                                       bool forward)
{
    std::vector<const ControlDesc*> order = keyboardOrder(form);
    std::erase_if(order, [&](const ControlDesc* control) { return !reachableByKeyboard(form, states, *control); });
    if (order.empty())
        return nullptr;
    if (!forward)
        std::reverse(order.begin(), order.end());
    const auto at = std::find(order.begin(), order.end(), current);
    if (at == order.end() || std::next(at) == order.end())
        return order.front();
    return *std::next(at);
}

int borderPixels(BorderStyle style, Appearance appearance)
{
    if (style == BorderStyle::None)
        return 0;
    return appearance == Appearance::ThreeD ? 2 : 1;
}

Rect pixelRect(const ControlDesc& control)
{
    return {pixelsFromTwips(control.left), pixelsFromTwips(control.top), pixelsFromTwips(control.width),
            pixelsFromTwips(control.height)};
}

// In twips from the control's own top-left. Kinds other than picture boxes and labels have no
// border here, and a control narrower than its borders gets width 0, not a negative one: 40 wide
// with borders of 30 would otherwise give -20.
Rect clientArea(const ControlDesc& control)
{
    int border = 0;
    if (const auto* box = control.as<PictureBox>())
        border = borderTwips(box->borderStyle, box->appearance);
    else if (const auto* label = control.as<Label>())
        border = borderTwips(label->borderStyle, label->appearance);
    return {border, border, std::max(0, control.width - 2 * border), std::max(0, control.height - 2 * border)};
}

// The picture sits unscaled at the top-left of the control's client area and is cut by that area
// and by the direct container's. Subtracting the client origin turns form twips into picture
// pixels: a picture 100 pixels wide whose container ends 60 pixels along it gives a part 60 wide
// from 0.
Rect visiblePicturePart(const FormDesc& form, const ControlDesc& control)
{
    const PictureAsset* asset = findPictureAsset(pictureOf(control));
    if (!asset)
        return {};
    const Rect client = clientAreaInForm(form, control.name);
    const Rect picture{client.left, client.top, asset->width * kTwipsPerPixel, asset->height * kTwipsPerPixel};
    const Rect shown = intersect(intersect(picture, client), clientAreaInForm(form, control.in));
    return {pixelsFromTwips(shown.left - client.left), pixelsFromTwips(shown.top - client.top),
            pixelsFromTwips(shown.width), pixelsFromTwips(shown.height)};
}

// Collects every fault it finds instead of stopping at the first; an empty result means none was
// found.
std::vector<std::string> validate(const FormDesc& form)
{
    std::vector<std::string> faults;
    const auto fault = [&](const ControlDesc& control, const std::string& what) {
        faults.push_back(std::string(form.name) + "." + std::string(control.name) + ": " + what);
    };

    // Starts with the form's name, so no control can take it and make `in` ambiguous.
    std::set<std::string_view> names{form.name};
    // Labels hold their places in the numbering like the controls that take
    // the focus; Images and Timers have no place and carry no TabIndex.
    std::map<int, std::string_view> tabIndexHolders;
    for (const ControlDesc& control : form.controls) {
        if (control.name.empty() || !names.insert(control.name).second)
            fault(control, "the name is empty or used twice");

        const ControlDesc* container = findControl(form, control.in);
        if (control.in != form.name && !(container && isContainer(container->kind())))
            fault(control, "its container " + std::string(control.in) + " is not a container of this form");
        const auto* tabbed = container ? container->as<TabbedContainer>() : nullptr;
        // Inside a tabbed container the tab must run from 0 to one less than the number of tabs;
        // elsewhere it must be kNoTab.
        if (tabbed ? (control.tab < 0 || control.tab >= tabbed->tabs) : control.tab != kNoTab)
            fault(control, "tab " + std::to_string(control.tab) + " is not a tab of its container");

        if (!needsTabIndex(control.kind())) {
            if (control.tabIndex != kNoTabIndex)
                fault(control, "an Image or a Timer takes no TabIndex");
        } else if (control.tabIndex < 0) {
            // Negative values stop here, so they never enter the map and are not reported as
            // duplicates too.
            fault(control, "the TabIndex is missing");
        } else if (const auto [holder, isNew] = tabIndexHolders.emplace(control.tabIndex, control.name); !isNew) {
            fault(control,
                  "TabIndex " + std::to_string(control.tabIndex) + " is also " + std::string(holder->second) + "'s");
        }

        for (const int twips : {control.left, control.top, control.width, control.height})
            if (twips % kTwipsPerPixel != 0)
                fault(control, "a position or size is not a whole number of pixels");

        const std::string_view picture = pictureOf(control);
        const PictureAsset* asset = findPictureAsset(picture);
        // An empty name passes, as a control may go without a picture, but an icon is refused even
        // though the table has it.
        if (!picture.empty() && (!asset || asset->kind != PictureKind::Bitmap))
            fault(control, "no bitmap is named " + std::string(picture));
        if (control.kind() == Kind::Image && asset &&
            (control.width != asset->width * kTwipsPerPixel || control.height != asset->height * kTwipsPerPixel))
            fault(control, "the image's size is not its picture's");

        if (const auto* tabs = control.as<TabbedContainer>();
            tabs && (tabs->tabs < 1 || tabs->tabsPerRow < 1 || static_cast<int>(tabs->tabCaptions.size()) != tabs->tabs))
            fault(control, "the tabs, tabs per row and captions do not agree");
    }

    // A control must not contain itself, however many steps away.
    for (const ControlDesc& control : form.controls) {
        std::string_view in = control.in;
        // An unknown container ends the walk quietly, having been reported above.
        for (std::size_t step = 0; step <= form.controls.size() && in != form.name; ++step) {
            const ControlDesc* container = findControl(form, in);
            if (!container)
                break;
            // The step limit catches a control that leads into a loop without being part of it:
            // with X in A, A in B and B in A, the walk from X never meets X again.
            if (container == &control || step == form.controls.size()) {
                fault(control, "it lies inside itself");
                break;
            }
            in = container->in;
        }
    }

    if (!form.icon.empty()) {
        const PictureAsset* icon = findPictureAsset(form.icon);
        if (!icon || icon->kind != PictureKind::Icon)
            faults.push_back(std::string(form.name) + ": no icon is named " + std::string(form.icon));
    }
    return faults;
}

// The colour a transparent label's text is checked against for contrast. Only the direct container
// counts, and a picture box gives its background colour, not its picture's; the form and other
// containers give the button face.
Colour groundBehind(const FormDesc& form, const ControlDesc& control)
{
    const ControlDesc* container = findControl(form, control.in);
    if (const auto* box = container ? container->as<PictureBox>() : nullptr)
        return box->backColor;
    if (const auto* tabs = container ? container->as<TabbedContainer>() : nullptr)
        return tabs->backColor;
    return kButtonFace;
}

// Each form's faults already begin with its name, so they can be joined in one list. Missing forms
// are reported and skipped, and a form with a repeated name is still checked itself.
std::vector<std::string> validate(const Project& project)
{
    std::vector<std::string> faults;
    std::set<std::string_view> names;
    for (const FormDesc* form : project.forms) {
        if (!form) {
            faults.emplace_back("the project lists a missing form");
            continue;
        }
        if (!names.insert(form->name).second)
            faults.push_back(std::string(form->name) + ": the name is used twice");
        const auto formFaults = validate(*form);
        faults.insert(faults.end(), formFaults.begin(), formFaults.end());
    }
    if (!findForm(project, project.startupForm))
        faults.push_back("the start-up window " + std::string(project.startupForm) + " is not a form of the project");
    return faults;
}

} // namespace korvello
