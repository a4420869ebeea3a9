/*
 * Builds the paint list for a window frame and tells which part of it a point lies on. Both jobs
 * take the two boxes from the same rectangle functions, so what is drawn and what is hit agree.
 * Painting works in unscaled pixels from the frame's top-left, and the painter scales each
 * rectangle as it appends it. Order matters: later fills cover earlier ones, from face to edge,
 * title band, caption and boxes.
 */
#include "model/TitleBar.h"

#include "model/Borders.h"
#include "model/Scale.h"

#include <string>

namespace korvello {

namespace {

// Pixels: the title bar's band under the top edge, and the boxes in it.
constexpr int kEdge = 3;
// With the 3 pixels of edge above it the band ends at 21, one row of face short of the 22 in
// kFrameMargins, so a change here needs one there.
constexpr int kTitleHeight = 18;
constexpr int kBoxWidth = 16;
constexpr int kBoxHeight = 14;
constexpr Rgb kActiveTitle{0, 0, 128};
constexpr Rgb kTitleText{255, 255, 255};
constexpr Rgb kFace{192, 192, 192};
constexpr Rgb kGlyph{0, 0, 0};
constexpr Font kCaptionFont{"MS Sans Serif", 8.25, true};

// At an outer width of 200 the close box spans columns 179 to 194 and the minimize box 161 to 176,
// two pixels apart.
Rect closeBox(int outerWidth) { return {outerWidth - kEdge - 2 - kBoxWidth, kEdge + 2, kBoxWidth, kBoxHeight}; }
Rect minimizeBox(int outerWidth) { return {outerWidth - kEdge - 4 - 2 * kBoxWidth, kEdge + 2, kBoxWidth, kBoxHeight}; }

class FramePainter {
public:
    explicit FramePainter(int dpi) : scale_(dpi) {}

    void fill(const Rect& logical, Rgb colour) { ops.push_back(FillOp{scale_.rect(logical), colour}); }
    // A raised edge, two pixels: lit top and left, shadowed bottom and right;
    // pressed, the other way round.
    void raised(const Rect& r, bool pressed)
    {
        const Rgb outerLit = pressed ? Rgb{0, 0, 0} : kFace;
        const Rgb innerLit = pressed ? Rgb{128, 128, 128} : Rgb{255, 255, 255};
        const Rgb outerDark = pressed ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
        const Rgb innerDark = pressed ? kFace : Rgb{128, 128, 128};
        // The dark lines run the full side and the lit ones stop a pixel short, so the top-right
        // and bottom-left corners stay dark.
        fill({r.left, r.bottom() - 1, r.width, 1}, outerDark);
        fill({r.right() - 1, r.top, 1, r.height}, outerDark);
        fill({r.left, r.top, r.width - 1, 1}, outerLit);
        fill({r.left, r.top, 1, r.height - 1}, outerLit);
        fill({r.left + 1, r.bottom() - 2, r.width - 2, 1}, innerDark);
        fill({r.right() - 2, r.top + 1, 1, r.height - 2}, innerDark);
        fill({r.left + 1, r.top + 1, r.width - 3, 1}, innerLit);
        fill({r.left + 1, r.top + 1, 1, r.height - 3}, innerLit);
    }
    void text(const std::string& caption, Point at, const Rect& clip)
    {
        const Rect device = scale_.rect(clip);
        ops.push_back(TextOp{caption, kCaptionFont, kTitleText, {scale_.px(at.x), scale_.px(at.y)}, device});
    }

    std::vector<PaintOp> ops;

private:
    Scale scale_;
};

// The close box's cross and the minimize box's bar, in pixels from the box's
// top-left, one glyph pixel moved down and right while the box is held.
void closeGlyph(FramePainter& painter, const Rect& box, int shift)
{
    const int left = box.left + 4 + shift;
    const int top = box.top + 3 + shift;
    // Two-pixel runs step inwards from both sides and coincide at i = 3, giving a cross 8 wide and
    // 7 high.
    for (int i = 0; i < 7; ++i) {
        painter.fill({left + i, top + i, 2, 1}, kGlyph);
        painter.fill({left + 6 - i, top + i, 2, 1}, kGlyph);
    }
}

void minimizeGlyph(FramePainter& painter, const Rect& box, int shift)
{
    painter.fill({box.left + 4 + shift, box.top + 9 + shift, 6, 2}, kGlyph);
}

} // namespace

FramePart framePartAt(int outerWidth, Point at)
{
    // The boxes lie inside the title band, so they must be tested before it.
    if (closeBox(outerWidth).contains(at))
        return FramePart::CloseBox;
    if (minimizeBox(outerWidth).contains(at))
        return FramePart::MinimizeBox;
    const Rect title{kEdge, kEdge, outerWidth - 2 * kEdge, kTitleHeight};
    return title.contains(at) ? FramePart::TitleBar : FramePart::Edge;
}

Rect frameIconRect() { return {kEdge + 2, kEdge + 1, 16, 16}; }

std::vector<PaintOp> paintFrame(std::string_view caption, int outerWidth, int outerHeight, int dpi,
                                FramePart pressed)
{
    FramePainter painter(dpi);
    painter.fill({0, 0, outerWidth, outerHeight}, kFace);
    painter.raised({0, 0, outerWidth, outerHeight}, false);
    painter.fill({kEdge, kEdge, outerWidth - 2 * kEdge, kTitleHeight}, kActiveTitle);

    const Rect minimize = minimizeBox(outerWidth);
    const Rect close = closeBox(outerWidth);
    const int captionLeft = frameIconRect().right() + 3;
    // The clip ends two pixels before the minimize box: at width 200 it starts at 24 and is 135
    // wide.
    painter.text(std::string(caption), {captionLeft, kEdge + 2},
                 {captionLeft, kEdge, minimize.left - 2 - captionLeft, kTitleHeight});

    for (const auto& [box, part] : {std::pair{minimize, FramePart::MinimizeBox}, std::pair{close, FramePart::CloseBox}}) {
        const bool held = pressed == part;
        painter.fill(box, kFace);
        painter.raised(box, held);
        (part == FramePart::CloseBox ? closeGlyph : minimizeGlyph)(painter, box, held ? 1 : 0);
    }
    // A member is not moved implicitly on return; without the move the list would be copied.
    return std::move(painter.ops);
}

} // namespace korvello
