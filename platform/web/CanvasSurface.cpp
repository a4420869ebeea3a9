/*
 * Walks a paint list from bottom to top and turns each operation into calls on the page's canvas.
 * Neighbouring fills are sent together, but before the next operation of another kind, so the
 * canvas beneath it is up to date. Text is placed by its ink box, which decides whether it is
 * skipped, copied from a kept image or drawn directly. TextMeasures keeps measures and images
 * between paints and serves CanvasMeasure with the same numbers, until forget drops them.
 */
#include "platform/web/CanvasSurface.h"

#include "model/FocusMark.h"
#include "platform/web/Page.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvello::web {

namespace {

// Packs a colour as an opaque canvas word, 0xAABBGGRR: red 0x12, green 0x34, blue 0x56 gives
// 0xff563412.
std::uint32_t rgba(Rgb colour)
{
    return 0xff000000u | std::uint32_t(colour.blue) << 16 | std::uint32_t(colour.green) << 8 |
           std::uint32_t(colour.red);
}

Rgb fromRgba(std::uint32_t word)
{
    return {int(word & 0xffu), int((word >> 8) & 0xffu), int((word >> 16) & 0xffu)};
}

// A colour as the page takes it in one int: 0xRRGGBB.
int packed(Rgb colour) { return colour.red << 16 | colour.green << 8 | colour.blue; }

// Fills in a row go to the page in one call.
class Fills {
public:
    void add(const FillOp& op)
    {
        const Rect& r = op.rect;
        // Five ints a fill, in the order page_fills reads them; flush divides by the same five to
        // count the fills.
        fills_.insert(fills_.end(), {r.left, r.top, r.width, r.height, packed(op.colour)});
    }
    void flush()
    {
        if (!fills_.empty())
            page_fills(fills_.data(), int(fills_.size() / 5));
        fills_.clear();
    }

private:
    std::vector<int> fills_;
};

void picture(const PictureOp& op, PictureImages& pictures)
{
    const Rect drawn = intersect(op.rect, op.clip);
    if (drawn.width > 0 && drawn.height > 0)
        pictures.draw(op, drawn);
}

// Device pixels a run of text inks, turned with it.
Rect inkBox(const TextOp& op, int dpi, TextMeasures& measures)
{
    const auto [alongFrom, alongTo, acrossFrom, acrossTo] =
        measures.ink(webFamily(op.font), fontPixels(op.font, dpi), op.font.bold, op.text);
    // A turned run reads downwards, so along becomes y and across goes leftwards from the origin.
    // With origin 100, 50, along 2 to 40 and across 3 to 15, the upright box is at 102, 53, 38 x
    // 12; the turned one at 85, 52, 12 x 38.
    return op.turned ? Rect{op.origin.x - acrossTo, op.origin.y + alongFrom, acrossTo - acrossFrom, alongTo - alongFrom}
                     : Rect{op.origin.x + alongFrom, op.origin.y + acrossFrom, alongTo - alongFrom,
                            acrossTo - acrossFrom};
}

// The colour (0xRRGGBB) `ops` before `at` leave all of `area` in when the
// last of them that reaches it fills all of it; -1 when another does.
int groundUnder(std::span<const PaintOp> ops, std::size_t at, const Rect& area, int dpi, TextMeasures& measures)
{
    // Backwards from the operation just beneath, so the first one found to reach the area is the
    // topmost; whatever lies below it is hidden if it fills the area.
    for (std::size_t i = at; i-- > 0;) {
        const Rect reached = intersect(reach(ops[i], dpi, measures), area);
        if (reached.width <= 0 || reached.height <= 0)
            continue;
        const auto* fill = std::get_if<FillOp>(&ops[i]);
        // A fill of only part of the area counts as no plain ground, even if the rest has the same
        // colour.
        if (!fill || reached != area)
            return -1;
        return packed(fill->colour);
    }
    // Nothing in the list lies beneath, so what the canvas holds there is not known from it.
    return -1;
}

// A run whose ink cannot reach its clip is not drawn: a damaged area often
// cuts a label's clip without reaching its words. A run on a plain ground is
// copied from the page's image of it.
void text(std::span<const PaintOp> ops, std::size_t at, int dpi, TextMeasures& measures)
{
    const TextOp& op = std::get<TextOp>(ops[at]);
    const Rect box = inkBox(op, dpi, measures);
    const Rect copied = intersect(box, op.clip);
    if (copied.width <= 0 || copied.height <= 0)
        return;
    const int ground = groundUnder(ops, at, copied, dpi, measures);
    const char* family = webFamily(op.font);
    const double pixels = fontPixels(op.font, dpi);
    if (ground < 0)
        return page_text(op.text.c_str(), family, pixels, op.font.bold, measures.baseline(family, pixels, op.font.bold),
                         op.colour.red, op.colour.green, op.colour.blue, op.origin.x, op.origin.y, op.clip.left,
                         op.clip.top, op.clip.width, op.clip.height, op.turned);
    // The image starts at the box's corner, so a clip that cuts 5 pixels off the box's left copies
    // from x 5 in the image.
    page_drawImage(measures.image(op, dpi, ground, box), copied.left - box.left, copied.top - box.top, copied.width,
                   copied.height, copied.left, copied.top);
}

// A dot without a colour of its own stands out from the pixel beneath it,
// read back from the canvas.
void dots(const DotsOp& op)
{
    if (op.dots.empty())
        return;
    // The page reads the dots as plain pairs of ints, straight from the array of points.
    static_assert(sizeof(Point) == 2 * sizeof(int));
    if (op.colour)
        return page_dots(&op.dots.front().x, int(op.dots.size()), op.colour->red, op.colour->green, op.colour->blue);
    const Rect area = opBounds(op);
    std::vector<std::uint32_t> pixels(std::size_t(area.width) * std::size_t(area.height));
    page_getPixels(pixels.data(), area.left, area.top, area.width, area.height);
    for (const Point dot : op.dots) {
        // Row by row: in an area at 10, 20 and 8 wide, the dot 13, 22 is word 2 * 8 + 3 = 19.
        std::uint32_t& pixel = pixels[std::size_t(dot.y - area.top) * std::size_t(area.width) + std::size_t(dot.x - area.left)];
        pixel = rgba(focusDotOver(fromRgba(pixel)));
    }
    page_putPixelsPart(pixels.data(), area.width, area.height, area.left, area.top, 0, 0, area.width, area.height);
}

} // namespace

Rect reach(const PaintOp& op, int dpi, TextMeasures& measures)
{
    const auto* text = std::get_if<TextOp>(&op);
    return text ? intersect(inkBox(*text, dpi, measures), text->clip) : opBounds(op);
}

namespace {

// The size goes in as its bytes: formatting it as digits took longer than
// the rest of a look-up.
std::string measureKey(const char* family, double pixels, bool bold, std::string_view text)
{
    std::string key(family);
    key += '\0';
    key.append(reinterpret_cast<const char*>(&pixels), sizeof pixels);
    key += bold ? 'b' : 'r';
    key += text;
    return key;
}

} // namespace

TextMeasures::Face& TextMeasures::face(const char* family, double pixels, bool bold)
{
    for (Face& known : faces_)
        if (known.family == family && known.pixels == pixels && known.bold == bold)
            return known;
    // The entry views `family` instead of copying it, so its characters must outlive the entry.
    faces_.push_back(Face{family, pixels, bold, webFace(family, bold)});
    return faces_.back();
}

double TextMeasures::advance(const char* family, double pixels, bool bold, std::string_view text)
{
    Face& in = face(family, pixels, bold);
    if (const std::optional<double> measured = faceAdvance(in.tables, pixels, text))
        return *measured;
    if (const auto at = in.advances.find(text); at != in.advances.end())
        return at->second;
    // The page needs a closing zero byte, which a view does not promise.
    const std::string run(text);
    return in.advances.emplace(run, page_textAdvance(family, pixels, bold, run.c_str())).first->second;
}

// The reference holds until forget; measuring further runs does not move it.
const std::array<int, 4>& TextMeasures::ink(const char* family, double pixels, bool bold, std::string_view text)
{
    Face& in = face(family, pixels, bold);
    if (const auto at = in.inks.find(text); at != in.inks.end())
        return at->second;
    const std::string run(text);
    std::array<int, 4>& extent = in.inks[run];
    // The page writes its four ints straight into the kept entry.
    page_textInk(family, pixels, bold, faceBaseline(in.tables, pixels), run.c_str(), extent.data());
    return extent;
}

double TextMeasures::lineHeight(const char* family, double pixels, bool bold)
{
    return faceLineHeight(face(family, pixels, bold).tables, pixels);
}

int TextMeasures::baseline(const char* family, double pixels, bool bold)
{
    return faceBaseline(face(family, pixels, bold).tables, pixels);
}

int TextMeasures::image(const TextOp& run, int dpi, int ground, const Rect& box)
{
    const char* family = webFamily(run.font);
    const double pixels = fontPixels(run.font, dpi);
    std::string key = measureKey(family, pixels, run.font.bold, run.text);
    // The box is counted from the origin, so the same run elsewhere on the canvas finds the same
    // image. These ints have a fixed length and can follow the text in the key without a mark
    // between.
    const int look[] = {run.colour.red, run.colour.green, run.colour.blue, run.turned, ground,
                        box.left - run.origin.x, box.top - run.origin.y};
    key.append(reinterpret_cast<const char*>(look), sizeof look);
    const auto [at, added] = images_.try_emplace(std::move(key), 0);
    if (added)
        at->second = page_textImage(run.text.c_str(), family, pixels, run.font.bold,
                                    baseline(family, pixels, run.font.bold), run.colour.red, run.colour.green,
                                    run.colour.blue, run.turned, ground, box.left - run.origin.x,
                                    box.top - run.origin.y, box.width, box.height);
    return at->second;
}

void TextMeasures::forget()
{
    faces_.clear();
    // The map holds only the images' numbers, so the page is told of each before they are lost.
    for (const auto& [key, image] : images_)
        page_forgetImage(image);
    images_.clear();
}

// The unnamed flag, whether the run is turned, changes nothing: an advance is counted along the
// text.
double CanvasMeasure::advance(const Font& font, std::string_view text, bool)
{
    return measures_.advance(webFamily(font), fontPixels(font, dpi_), font.bold, text);
}

double CanvasMeasure::lineHeight(const Font& font)
{
    return measures_.lineHeight(webFamily(font), fontPixels(font, dpi_), font.bold);
}

Rect CanvasMeasure::reach(const TextOp& run) { return intersect(inkBox(run, dpi_, measures_), run.clip); }

void runPaintList(std::span<const PaintOp> ops, int dpi, PictureImages& pictures, TextMeasures& measures)
{
    Fills fills;
    for (std::size_t at = 0; at < ops.size(); ++at) {
        const PaintOp& op = ops[at];
        if (const auto* f = std::get_if<FillOp>(&op)) {
            fills.add(*f);
            continue;
        }
        // Dots may read the canvas back, and pictures and text must lie over the fills before
        // them.
        fills.flush();
        if (const auto* p = std::get_if<PictureOp>(&op))
            picture(*p, pictures);
        else if (std::holds_alternative<TextOp>(op))
            text(ops, at, dpi, measures);
        else if (const auto* d = std::get_if<DotsOp>(&op))
            dots(*d);
    }
    // Sends the fills the list ends in, which no other operation has flushed.
    fills.flush();
}

} // namespace korvello::web
