#include "model/Paint.h"

#include "model/PaintControls.h"
#include "model/PaintList.h"
#include "model/StatusPanels.h"
#include "model/Units.h"

#include <algorithm>

namespace korvello {

namespace {

// Logical pixels of the form: where the control lies, its container's client
// area starting at `origin`.
Rect placeOf(const FormDesc& form, const ControlDesc& control, Point origin)
{
    if (control.kind() == Kind::StatusBar)
        return moved(dockedBarRect(form, control), origin);
    return moved(pixelRect(control), origin);
}

void paintControl(PaintList& list, const ControlDesc& control, const Rect& place, const Rect& clip)
{
    if (const auto* box = control.as<PictureBox>())
        paintPictureBox(list, control, *box, place, clip);
    else if (control.as<Image>())
        paintImage(list, control, place, clip);
    else if (const auto* label = control.as<Label>())
        paintLabel(list, control, *label, place, clip);
    else if (const auto* tabs = control.as<TabbedContainer>())
        paintTabbedContainer(list, control, *tabs, place, clip);
    else if (const auto* bar = control.as<StatusBar>())
        paintStatusBar(list, control, *bar, place, clip);
    else if (const auto* button = control.as<CommandButton>())
        paintCommandButton(list, control, *button, place, clip);
}

// The shown children of `container` (itself shown), bottom first, each cut off at `clip`,
// the container's client area, which starts at `origin`; a container's own
// children follow it, cut off at its client area too.
void paintChildren(PaintList& list, std::string_view container, Point origin, const Rect& clip)
{
    const std::vector<const ControlDesc*> order = stackingOrder(list.form, container);
    const ControlDesc* containerControl = findControl(list.form, container);
    for (auto at = order.rbegin(); at != order.rend(); ++at) {
        const ControlDesc& control = **at;
        if (!showsInContainer(list.state.states, control, containerControl))
            continue;
        const Rect place = placeOf(list.form, control, origin);
        paintControl(list, control, place, clip);
        if (isContainer(control.kind())) {
            const Rect twips = clientArea(control);
            const Rect inner{place.left + pixelsFromTwips(twips.left), place.top + pixelsFromTwips(twips.top),
                             pixelsFromTwips(twips.width), pixelsFromTwips(twips.height)};
            paintChildren(list, control.name, {inner.left, inner.top}, intersect(inner, clip));
        }
    }
}

} // namespace

Rect TextMeasure::reach(const TextOp& run) { return run.clip; }

int picturePixelAt(int device, int pictureLength, int drawnLength)
{
    if (drawnLength <= 0 || pictureLength <= 0)
        return 0;
    // The step from one device pixel to the next is kept in 1/65536ths of a
    // picture pixel, rounded down, and counted from the first device pixel's
    // centre: a device pixel whose centre falls on the line between two
    // picture pixels shows the earlier one. The Qt binding's enlarged
    // pictures come out pixel for pixel the same.
    const long long step = (65536LL * pictureLength) / drawnLength;
    const long long underCentre = ((2LL * device + 1) * step / 2) >> 16;
    return static_cast<int>(std::clamp<long long>(underCentre, 0, pictureLength - 1));
}

std::vector<PaintOp> paintWindow(const FormDesc& form, const PaintState& state, TextMeasure& measure)
{
    PaintList list(form, state, measure);
    const Rect client{0, 0, pixelsFromTwips(form.clientWidth), pixelsFromTwips(form.clientHeight)};
    list.fill(client, resolve(kButtonFace, state.scheme), client);
    paintChildren(list, form.name, {0, 0}, client);
    return std::move(list.ops);
}

Rect opBounds(const PaintOp& op)
{
    if (const auto* f = std::get_if<FillOp>(&op))
        return f->rect;
    if (const auto* p = std::get_if<PictureOp>(&op))
        return intersect(p->rect, p->clip);
    if (const auto* t = std::get_if<TextOp>(&op))
        return t->clip;
    const std::vector<Point>& dots = std::get<DotsOp>(op).dots;
    if (dots.empty())
        return {};
    const auto [left, right] = std::minmax_element(dots.begin(), dots.end(), [](Point a, Point b) { return a.x < b.x; });
    const auto [top, bottom] = std::minmax_element(dots.begin(), dots.end(), [](Point a, Point b) { return a.y < b.y; });
    return {left->x, top->y, right->x - left->x + 1, bottom->y - top->y + 1};
}

} // namespace korvello
