#pragma once
// What a window looks like, once for every binding: a list of drawing
// operations in the window's device pixels, bottom first. A binding's
// surface only fills rectangles, copies pictures, draws runs of text and
// sets single dots; every rule of how a control looks (grounds, borders,
// pictures and the part of them shown, label lines, tab strips, push
// buttons, the status bar's panels, focus marks, colours in the user's
// scheme) lives here.

#include "model/Borders.h"
#include "model/Description.h"
#include "model/Font.h"
#include "model/Geometry.h"
#include "model/LineCache.h"
#include "model/Rules.h"
#include "model/Scheme.h"
#include "model/StatusPanels.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvello {

struct TextOp;

// The surface's own measure of text, in device pixels at the window's scale.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The advance of a run of text on one line.
    virtual double advance(const Font& font, std::string_view text, bool turned = false) = 0;
    // From one line's top to the next one's (ascent and descent).
    virtual double lineHeight(const Font& font) = 0;
    // Device pixels a run of text may change, within its clip: the clip,
    // where the surface cannot tell the ink's box.
    virtual Rect reach(const TextOp& run);
};

// Fills `rect` with `colour`.
struct FillOp {
    Rect rect;
    Rgb colour;

    bool operator==(const FillOp&) const = default;
};

// Copies `part` (picture pixels) of a built-in picture to `rect`, each
// picture pixel a block of whole device pixels (nearest neighbour, no
// smoothing): device pixel (x, y) of `rect`, counted from its top-left, shows
// picture pixel (part.left + picturePixelAt(x, part.width, rect.width),
// part.top + picturePixelAt(y, part.height, rect.height)). Along an axis
// where `rect` is shorter than `part` (a window drawn below 96 dpi), a device
// pixel shows the average of the picture pixels it covers instead
// (model/PictureScaling.h). Nothing is drawn outside `rect`, nor outside
// `clip`, where the container cuts the enlarged picture off.
struct PictureOp {
    std::string_view picture;
    Rect part;
    Rect rect;
    Rect clip;

    bool operator==(const PictureOp&) const = default;
};

// The picture pixel that device pixel `device` of a picture's run shows, when
// `pictureLength` picture pixels are drawn `drawnLength` device pixels long:
// the one under the device pixel's centre (on a line between two, the
// earlier), so each picture pixel takes one of the two whole numbers of
// device pixels nearest the ratio, and at a whole ratio exactly the ratio.
// The drawn length is the picture's length scaled and rounded once
// (Scale::px), so its blocks never depend on where it is drawn.
int picturePixelAt(int device, int pictureLength, int drawnLength);

// One line of text. `origin` is the top-left of the line box (for a turned
// run, which reads from top to bottom with the tops of its letters to the
// right, the point its top-left corner is turned about); nothing is drawn
// outside `clip`.
struct TextOp {
    std::string text;
    Font font;
    Rgb colour;
    Point origin;
    Rect clip;
    bool turned = false;
    // Device pixels, each within half a pixel either way: how far right of
    // and below `origin` the rule that places the line (a centring) puts it.
    // A surface that places glyphs at fractions of a pixel, as Qt's does,
    // draws the run there; one that places them on whole pixels, at
    // `origin`.
    double rightBy = 0;
    double downBy = 0;

    bool operator==(const TextOp&) const = default;
};

// Single dots, each one device pixel: in `colour`, or where it has none,
// black or white, whichever stands out from the pixel already beneath it
// (focusDotOver).
struct DotsOp {
    std::vector<Point> dots;
    std::optional<Rgb> colour;

    bool operator==(const DotsOp&) const = default;
};

using PaintOp = std::variant<FillOp, PictureOp, TextOp, DotsOp>;

// The live part of a window that the descriptions do not hold.
struct PaintState {
    const ControlStates& states;
    // Dots per inch of the window's device pixels: 96 draws the layout as
    // described, 144 one and a half times as large.
    int dpi = 96;
    const Scheme& scheme;
    // The desktop's highlight colour (the tab strip's accent).
    Rgb highlight;
    const ControlDesc* focused = nullptr; // the control with the keyboard; null for none
    const ControlDesc* pressed = nullptr; // a push button held down; null for none
    // A status bar panel's text as shown, panels numbered from 0.
    std::function<std::string(const ControlDesc& bar, int panel)> panelText{};
    // The desktop's colours of three-dimensional edges: borders, the status
    // bar's panels and the push buttons' rings.
    EdgeColours edges = kClassicEdges;
    // Pixels at 96 dpi that the live time and date panels need for their
    // widest texts (model/StatusPanels.h); zero leaves them as laid out.
    LivePanelNeeds panelNeeds{};
    // The labels' lines broken on earlier paints by the same measure; null
    // breaks them anew.
    LineCache* lines = nullptr;
};

// Device pixels that an operation may change: a fill's rectangle, a
// picture's or a text's clip, the dots' bounding box.
Rect opBounds(const PaintOp& op);

// The whole client area of the form's window, every shown control in it.
std::vector<PaintOp> paintWindow(const FormDesc& form, const PaintState& state, TextMeasure& measure);

} // namespace korvello
