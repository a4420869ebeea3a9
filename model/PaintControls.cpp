#include "model/PaintControls.h"

#include "model/ButtonLook.h"
#include "model/LineBreaking.h"
#include "model/Shades.h"
#include "model/StatusPanels.h"
#include "model/TabStrip.h"

#include <cmath>

namespace korvello {

namespace {

Point topLeft(const Rect& rect) { return {rect.left, rect.top}; }
Rect inset(const Rect& rect, int by)
{
    return {rect.left + by, rect.top + by, rect.width - 2 * by, rect.height - 2 * by};
}
int nearest(double pixels) { return static_cast<int>(std::lround(pixels)); }

// A mark given in the control's own logical pixels, as device pixels from
// the control's device top-left, so its dots keep the control's checkerboard.
void focusMarkOf(PaintList& list, const Rect& place, const Rect& mark, std::optional<Rgb> colour, const Rect& clip)
{
    const Rect control = list.device(place);
    const Rect device = list.device(moved(mark, topLeft(place)));
    list.focusMark(moved(device, {-control.left, -control.top}), topLeft(control), colour, intersect(place, clip));
}

// A line without the spaces that end it.
std::string withoutEndingSpaces(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace

void paintPictureBox(PaintList& list, const ControlDesc& control, const PictureBox& box, const Rect& place,
                     const Rect& clip)
{
    list.fills(borderFills(place.width, place.height, box.borderStyle, box.appearance, list.state.edges),
               topLeft(place), clip);
    const Rect client = inset(place, borderPixels(box.borderStyle, box.appearance));
    const Rect shown = intersect(client, clip);
    list.fill(client, resolve(box.backColor, list.state.scheme), clip);
    const Rect part = visiblePicturePart(list.form, control);
    list.picture(box.picture, part, {client.left + part.left, client.top + part.top}, shown);
    // One device pixel inside the client area, each dot standing out from
    // whatever the picture shows beneath it.
    if (list.state.focused == &control) {
        const Rect device = list.device(client);
        list.focusMark({1, 1, device.width - 2, device.height - 2}, topLeft(device), std::nullopt, shown);
    }
}

void paintImage(PaintList& list, const ControlDesc& control, const Rect& place, const Rect& clip)
{
    const Rect part = visiblePicturePart(list.form, control);
    list.picture(pictureOf(control), part, {place.left + part.left, place.top + part.top}, intersect(place, clip));
}

void paintLabel(PaintList& list, const ControlDesc& control, const Label& label, const Rect& place, const Rect& clip)
{
    const bool opaque = label.backStyle == BackStyle::Opaque;
    const TextColours colours = readable(label.foreColor, opaque ? label.backColor : groundBehind(list.form, control),
                                         list.state.scheme, kTextContrast);
    if (opaque)
        list.fill(place, colours.ground, clip);
    list.fills(borderFills(place.width, place.height, label.borderStyle, label.appearance, list.state.edges),
               topLeft(place), clip);

    // The core breaks the lines by the surface's measure; they stand one
    // font height apart (ascent and descent, rounded once), as the layout was
    // drawn for, and what falls below the text rectangle is cut off.
    const Rect text = list.device(inset(place, borderPixels(label.borderStyle, label.appearance)));
    const Rect textClip = intersect(text, list.device(clip));
    const std::vector<TextLine>& lines =
        list.lines().lines(label.caption, label.font, text.width, list.state.dpi,
                           [&](std::string_view run) { return list.measure.advance(label.font, run); });
    const int pitch = nearest(list.measure.lineHeight(label.font));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int y = text.top + static_cast<int>(i) * pitch;
        if (y >= text.bottom())
            break;
        const double x = text.left + lineLeft(label.alignment, text.width, lines[i].width);
        list.text(withoutEndingSpaces(label.caption.substr(lines[i].start, lines[i].length)), label.font,
                  colours.text, x, y, textClip);
    }
}

void paintTabbedContainer(PaintList& list, const ControlDesc& control, const TabbedContainer& tabs, const Rect& place,
                          const Rect& clip)
{
    const TabStripGeometry geometry = tabStripGeometry(control, tabs);
    const bool focused = list.state.focused == &control;
    const TabStripDrawing drawing =
        drawTabStrip(geometry, tabs.tabs, list.state.states.currentTab(control.name), focused);
    const TextColours colours = readable(tabs.foreColor, tabs.backColor, list.state.scheme, kCaptionContrast);
    for (const ShadedRect& fill : drawing.fills)
        list.fill(moved(fill.rect, topLeft(place)), shadeOf(fill.shade, colours.ground, list.state.highlight), clip);

    // Each caption centred on its area; on the right-hand strip it is turned
    // to read from top to bottom, the tops of its letters to the right.
    // A caption's box is its line height rounded up to whole pixels.
    const bool turned = geometry.right();
    const Rect captionClip = list.device(intersect(place, clip));
    const double height = std::ceil(list.measure.lineHeight(tabs.font));
    for (std::size_t tab = 0; tab < drawing.captionAreas.size() && tab < tabs.tabCaptions.size(); ++tab) {
        const std::string_view caption = tabs.tabCaptions[tab];
        const Rect area = list.device(moved(drawing.captionAreas[tab], topLeft(place)));
        const Point origin = captionOrigin(area, list.measure.advance(tabs.font, caption, turned), height, turned);
        list.text(std::string(caption), tabs.font, colours.text, origin, captionClip, turned);
    }
    if (drawing.focusMark.width > 0 && drawing.focusMark.height > 0)
        focusMarkOf(list, place, drawing.focusMark, colours.text, clip);
}

void paintStatusBar(PaintList& list, const ControlDesc& control, const StatusBar& bar, const Rect& place,
                    const Rect& clip)
{
    const TextColours colours = readable(kButtonText, kButtonFace, list.state.scheme, kTextContrast);
    const EdgeColours& edges = list.state.edges;
    list.fill(place, colours.ground, clip);
    const std::vector<Rect> panels = statusPanelRects(bar, place.height, list.state.panelNeeds);
    const double height = list.measure.lineHeight(bar.font);
    for (std::size_t i = 0; i < panels.size() && i < bar.panels.size(); ++i) {
        const Rect panel = moved(panels[i], topLeft(place));
        // Sunken: the top and left edge in shadow, the bottom and right lit,
        // which take the corners they share.
        list.fill({panel.left, panel.top, panel.width - kPanelFrame, kPanelFrame}, edges.dark, clip);
        list.fill({panel.left, panel.top, kPanelFrame, panel.height - kPanelFrame}, edges.dark, clip);
        list.fill({panel.left, panel.bottom() - kPanelFrame, panel.width, kPanelFrame}, edges.light, clip);
        list.fill({panel.right() - kPanelFrame, panel.top, kPanelFrame, panel.height}, edges.light, clip);

        const Rect text = list.device({panel.left + kPanelFrame + kPanelInkMargin, panel.top + kPanelFrame,
                                       panel.width - 2 * (kPanelFrame + kPanelInkMargin), panel.height - 2 * kPanelFrame});
        const int index = static_cast<int>(i);
        const std::string shown =
            list.state.panelText ? list.state.panelText(control, index) : std::string(bar.panels[i].text);
        // Placed across by the panel's alignment, as a label's line is.
        const double width = list.measure.advance(bar.font, shown);
        const double x = text.left + lineLeft(bar.panels[i].alignment, text.width, width);
        const double y = text.top + (text.height - height) / 2;
        list.text(shown, bar.font, colours.text, x, y, intersect(text, list.device(clip)));
    }
}

void paintCommandButton(PaintList& list, const ControlDesc& control, const CommandButton& button, const Rect& place,
                        const Rect& clip)
{
    const TextColours colours = readable(kButtonText, kButtonFace, list.state.scheme, kTextContrast);
    const ButtonLook look =
        buttonLook(place.width, place.height, list.state.pressed == &control, list.state.edges, colours.ground);
    list.fills(look.fills, topLeft(place), clip);

    const Font& font = kDefaultWindowFont;
    const Point centred = captionOrigin(list.device(place), list.measure.advance(font, button.caption),
                                        list.measure.lineHeight(font), false);
    const Point origin{centred.x + list.scale.px(look.captionShift.x), centred.y + list.scale.px(look.captionShift.y)};
    list.text(std::string(button.caption), font, colours.text, origin, list.device(intersect(inset(place, 2), clip)));
    if (list.state.focused == &control)
        focusMarkOf(list, place, look.focusMark, colours.text, clip);
}

} // namespace korvello
