/*
 * Finds the control under a point by walking down from the form, topmost sibling first, with a
 * clip rectangle that shrinks at each container. Positions come from the opposite walk: a
 * control's rectangle is built on its container's client area, which in turn needs that
 * container's rectangle. The two helpers call each other until a container's name matches no
 * control, so containment must not loop.
 */
#include "model/HitTest.h"

#include "model/StatusPanels.h"
#include "model/Units.h"

namespace korvello {

namespace {

// Pixels, the control's client area in its form's client area.
Rect clientInForm(const FormDesc& form, const ControlDesc& control)
{
    const Rect outer = rectInForm(form, control);
    const Rect client = clientArea(control);
    return {outer.left + pixelsFromTwips(client.left), outer.top + pixelsFromTwips(client.top),
            pixelsFromTwips(client.width), pixelsFromTwips(client.height)};
}

// The topmost shown control under `at` among the children of `container`,
// whose client area, cut by its own containers', is `clip`.
const ControlDesc* topmostIn(const FormDesc& form, const ControlStates& states, std::string_view container,
                             const Rect& clip, Point at)
{
    for (const ControlDesc* child : stackingOrder(form, container)) {
        // The clip comes first: a child that reaches past its container cannot be hit on the part
        // cut off.
        if (child->kind() == Kind::Timer || !isShown(form, states, child->name) ||
            !intersect(clip, rectInForm(form, *child)).contains(at))
            continue;
        if (!isContainer(child->kind()))
            return child;
        const Rect inside = intersect(clip, clientInForm(form, *child));
        const ControlDesc* inner = topmostIn(form, states, child->name, inside, at);
        // The first sibling hit settles the answer. A container with no child at the point takes
        // it itself, and siblings beneath are not tried.
        return inner ? inner : child;
    }
    return nullptr;
}

} // namespace

Rect rectInForm(const FormDesc& form, const ControlDesc& control)
{
    if (control.kind() == Kind::StatusBar)
        return dockedBarRect(form, control);
    const Rect own = pixelRect(control);
    const ControlDesc* container = findControl(form, control.in);
    if (!container)
        return own;
    const Rect client = clientInForm(form, *container);
    return {client.left + own.left, client.top + own.top, own.width, own.height};
}

const ControlDesc* controlAt(const FormDesc& form, const ControlStates& states, Point formClientPixels)
{
    // The point is relative to the form's client area, so the first clip starts at 0,0 and a point
    // outside it finds nothing.
    const Rect client{0, 0, pixelsFromTwips(form.clientWidth), pixelsFromTwips(form.clientHeight)};
    return topmostIn(form, states, form.name, client, formClientPixels);
}

} // namespace korvello
