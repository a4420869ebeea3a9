#pragma once
// Runs a paint list (model/Paint.h) on one of a window's canvases: fills,
// pictures decoded by the core's decoder and enlarged by its rule, text in
// the web fonts, and dots. The canvas also measures text for the list.

#include "model/Paint.h"
#include "platform/web/Pictures.h"

#include <span>

namespace korvello::web {

// The web font drawn for a face of the descriptions (model/FontStandIns.h).
const char* webFamily(const Font& font);
// Device pixels of a font at `dpi`: its character height at 96 dots per inch
// (Font::pixelHeight), as the desktop sizes it, scaled.
double fontPixels(const Font& font, int dpi);

class CanvasMeasure final : public TextMeasure {
public:
    explicit CanvasMeasure(int dpi) : dpi_(dpi) {}
    double advance(const Font& font, std::string_view text, bool turned) override;
    double lineHeight(const Font& font) override;

private:
    int dpi_;
};

// Paints `ops` on the canvas page_beginPaint chose. A picture that has not
// arrived yet is left out; the window paints again when it comes.
void runPaintList(std::span<const PaintOp> ops, int dpi, const Pictures& pictures);

} // namespace korvello::web
