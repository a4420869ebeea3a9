#include "platform/web/CanvasSurface.h"

#include "model/FocusMark.h"
#include "model/FontStandIns.h"
#include "platform/web/Page.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace korvello::web {

namespace {

std::uint32_t rgba(Rgb colour)
{
    return 0xff000000u | std::uint32_t(colour.blue) << 16 | std::uint32_t(colour.green) << 8 |
           std::uint32_t(colour.red);
}

Rgb fromRgba(std::uint32_t word)
{
    return {int(word & 0xffu), int((word >> 8) & 0xffu), int((word >> 16) & 0xffu)};
}

void fill(const FillOp& op)
{
    page_fill(op.rect.left, op.rect.top, op.rect.width, op.rect.height, op.colour.red, op.colour.green,
              op.colour.blue);
}

void picture(const PictureOp& op, PictureImages& pictures)
{
    const Rect drawn = intersect(op.rect, op.clip);
    if (drawn.width <= 0 || drawn.height <= 0)
        return;
    const int image = pictures.image(op);
    if (image >= 0)
        page_drawImage(image, drawn.left - op.rect.left, drawn.top - op.rect.top, drawn.width, drawn.height,
                       drawn.left, drawn.top);
}

void text(const TextOp& op, int dpi)
{
    page_text(op.text.c_str(), webFamily(op.font), fontPixels(op.font, dpi), op.font.bold, op.colour.red,
              op.colour.green, op.colour.blue, op.origin.x, op.origin.y, op.clip.left, op.clip.top, op.clip.width,
              op.clip.height, op.turned);
}

// A dot without a colour of its own stands out from the pixel beneath it,
// read back from the canvas.
void dots(const DotsOp& op)
{
    if (op.dots.empty())
        return;
    if (op.colour) {
        for (const Point dot : op.dots)
            page_fill(dot.x, dot.y, 1, 1, op.colour->red, op.colour->green, op.colour->blue);
        return;
    }
    const auto [minX, maxX] = std::minmax_element(op.dots.begin(), op.dots.end(),
                                                  [](Point a, Point b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(op.dots.begin(), op.dots.end(),
                                                  [](Point a, Point b) { return a.y < b.y; });
    const Rect area{minX->x, minY->y, maxX->x - minX->x + 1, maxY->y - minY->y + 1};
    std::vector<std::uint32_t> pixels(std::size_t(area.width) * std::size_t(area.height));
    page_getPixels(pixels.data(), area.left, area.top, area.width, area.height);
    for (const Point dot : op.dots) {
        std::uint32_t& pixel = pixels[std::size_t(dot.y - area.top) * std::size_t(area.width) + std::size_t(dot.x - area.left)];
        pixel = rgba(focusDotOver(fromRgba(pixel)));
    }
    page_putPixels(pixels.data(), area.left, area.top, area.width, area.height);
}

} // namespace

const char* webFamily(const Font& font)
{
    const FontStandIn* standIn = fontStandIn(font.face);
    if (!standIn)
        standIn = fontStandIn(kLastResortFace);
    return standIn->debianFamily.data();
}

double fontPixels(const Font& font, int dpi) { return font.pixelHeight() * dpi / 96.0; }

namespace {

std::string measureKey(const char* family, double pixels, bool bold, std::string_view text)
{
    std::string key(family);
    key += '\0';
    key += std::to_string(pixels);
    key += bold ? 'b' : 'r';
    key += text;
    return key;
}

} // namespace

double TextMeasures::advance(const char* family, double pixels, bool bold, std::string_view text)
{
    const auto [at, added] = measured_.try_emplace(measureKey(family, pixels, bold, text), 0.0);
    if (added)
        at->second = page_textAdvance(family, pixels, bold, std::string(text).c_str());
    return at->second;
}

// A line's height is kept beside the advances, under a key no run of
// printable text makes.
double TextMeasures::lineHeight(const char* family, double pixels, bool bold)
{
    const auto [at, added] = measured_.try_emplace(measureKey(family, pixels, bold, "\n"), 0.0);
    if (added)
        at->second = page_lineHeight(family, pixels, bold);
    return at->second;
}

double CanvasMeasure::advance(const Font& font, std::string_view text, bool)
{
    return measures_.advance(webFamily(font), fontPixels(font, dpi_), font.bold, text);
}

double CanvasMeasure::lineHeight(const Font& font)
{
    return measures_.lineHeight(webFamily(font), fontPixels(font, dpi_), font.bold);
}

// Device pixel by device pixel, each showing the picture pixel the core's
// rule picks, so every ratio gives the blocks the desktop gives.
int PictureImages::image(const PictureOp& op)
{
    const Key key{op.picture, op.part.left, op.part.top, op.part.width, op.part.height, op.rect.width, op.rect.height};
    if (const auto at = made_.find(key); at != made_.end())
        return at->second;
    const DecodedPicture* decoded = pictures_.find(op.picture);
    if (!decoded)
        return -1;
    std::vector<int> columns(std::size_t(op.rect.width));
    for (int x = 0; x < op.rect.width; ++x)
        columns[std::size_t(x)] = op.part.left + picturePixelAt(x, op.part.width, op.rect.width);
    std::vector<std::uint32_t> pixels(std::size_t(op.rect.width) * std::size_t(op.rect.height));
    for (int y = 0; y < op.rect.height; ++y) {
        const int row = op.part.top + picturePixelAt(y, op.part.height, op.rect.height);
        const std::uint32_t* source = decoded->pixels.data() + std::size_t(row) * std::size_t(decoded->width);
        std::uint32_t* target = pixels.data() + std::size_t(y) * std::size_t(op.rect.width);
        for (int x = 0; x < op.rect.width; ++x)
            target[x] = source[columns[std::size_t(x)]];
    }
    const int image = page_makeImage(pixels.data(), op.rect.width, op.rect.height);
    made_.emplace(key, image);
    return image;
}

void runPaintList(std::span<const PaintOp> ops, int dpi, PictureImages& pictures)
{
    for (const PaintOp& op : ops) {
        if (const auto* f = std::get_if<FillOp>(&op))
            fill(*f);
        else if (const auto* p = std::get_if<PictureOp>(&op))
            picture(*p, pictures);
        else if (const auto* t = std::get_if<TextOp>(&op))
            text(*t, dpi);
        else if (const auto* d = std::get_if<DotsOp>(&op))
            dots(*d);
    }
}

} // namespace korvello::web
