/*
 * Decides by comparing rectangles whether a control is hidden beneath a sibling, then asks the
 * same of each container on the way out. Siblings share one client area, so their twips compare
 * directly and nothing is converted between levels. One window must hold the whole rectangle: two
 * that hide it only together do not count. The keyboard test joins these answers with visibility.
 */
#include "model/Covering.h"

#include "model/TabStrip.h"

#include <algorithm>
#include <vector>

namespace korvello {

namespace {

bool within(const Rect& inner, const Rect& outer)
{
    // Shared edges count as within, so a window of exactly the same rectangle covers.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

// Twips in the container's client area.
Rect place(const ControlDesc& control) { return {control.left, control.top, control.width, control.height}; }

bool coversWindowed(const FormDesc& form, const ControlStates& states, const ControlDesc& above, const Rect& beneath)
{
    return hasOwnWindow(above.kind()) && isShown(form, states, above.name) && within(beneath, place(above));
}

} // namespace

bool coveredBySibling(const FormDesc& form, const ControlStates& states, const ControlDesc& control)
{
    return coveredBySibling(form, states, control, stackingOrder(form, control.in));
}

bool coveredBySibling(const FormDesc& form, const ControlStates& states, const ControlDesc& control,
                      std::span<const ControlDesc* const> siblings)
{
    // The order runs topmost first, so reaching the control itself means nothing above covers it;
    // what follows lies beneath and must not count.
    for (const ControlDesc* sibling : siblings) {
        if (sibling == &control)
            return false;
        if (coversWindowed(form, states, *sibling, place(control)))
            return true;
    }
    return false;
}

bool isCovered(const FormDesc& form, const ControlStates& states, std::string_view name)
{
    // Bounded by the number of controls, so a containment loop cannot hang.
    for (std::size_t depth = 0; depth <= form.controls.size(); ++depth) {
        // The climb ends at the first name that is no control, such as the form's own. Each round
        // tests the container reached among its own siblings, so a button is covered when a window
        // hides the panel it sits in.
        const ControlDesc* control = findControl(form, name);
        if (!control)
            return false;
        if (coveredBySibling(form, states, *control))
            return true;
        name = control->in;
    }
    return false;
}

bool stripCovered(const FormDesc& form, const ControlStates& states, const ControlDesc& control)
{
    const auto* tabs = control.as<TabbedContainer>();
    if (!tabs)
        return false;
    // Twips throughout: the strip's rectangle scales as its pixels do.
    const TabStripGeometry strip(control.width, control.height, tabs->tabHeight, tabs->tabsPerRow,
                                 tabs->tabOrientation == TabOrientation::Right);
    const std::vector<const ControlDesc*> pages = stackingOrder(form, control.name);
    // Each direct child is tried, and one that covers the whole strip is enough, so the stacking
    // order plays no part here.
    return std::any_of(pages.begin(), pages.end(), [&](const ControlDesc* page) {
        return coversWindowed(form, states, *page, strip.strip());
    });
}

bool reachableByKeyboard(const FormDesc& form, const ControlStates& states, const ControlDesc& control)
{
    return takesFocus(control.kind()) && isShown(form, states, control.name) &&
           !isCovered(form, states, control.name) && !stripCovered(form, states, control);
}

} // namespace korvello
