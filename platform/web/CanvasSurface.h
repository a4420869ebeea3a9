#pragma once
// Runs a paint list (model/Paint.h) on one of a window's canvases: fills,
// pictures decoded by the core's decoder and enlarged by its rule, text in
// the web fonts, and dots. The canvas also measures text for the list.

#include "model/Paint.h"
#include "platform/web/Pictures.h"

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace korvello::web {

// The web font drawn for a face of the descriptions (model/FontStandIns.h).
const char* webFamily(const Font& font);
// Device pixels of a font at `dpi`: its character height at 96 dots per inch
// (Font::pixelHeight), as the desktop sizes it, scaled.
double fontPixels(const Font& font, int dpi);

// The page's measures of text, each asked for once: the same labels are
// broken into lines on every paint. Forgotten when a web font arrives, so
// nothing measured in a face standing in for it is kept.
class TextMeasures {
public:
    // Device pixels, in the web font of that family at `pixels`.
    double advance(const char* family, double pixels, bool bold, std::string_view text);
    double lineHeight(const char* family, double pixels, bool bold);
    // Where the line inks (page_textInk): along it from, to, across it
    // from, to.
    const std::array<int, 4>& ink(const char* family, double pixels, bool bold, std::string_view text);
    void forget()
    {
        measured_.clear();
        inked_.clear();
    }

private:
    std::unordered_map<std::string, double> measured_;
    std::unordered_map<std::string, std::array<int, 4>> inked_;
};

class CanvasMeasure final : public TextMeasure {
public:
    CanvasMeasure(int dpi, TextMeasures& measures) : dpi_(dpi), measures_(measures) {}
    double advance(const Font& font, std::string_view text, bool turned) override;
    double lineHeight(const Font& font) override;

private:
    int dpi_;
    TextMeasures& measures_;
};

// The pictures as a canvas copies them: each part of a picture at each
// drawn size enlarged by the core's rule once, into an image of the page,
// then copied pixel for pixel wherever it is drawn.
class PictureImages {
public:
    explicit PictureImages(const Pictures& pictures) : pictures_(pictures) {}
    // The page's image of the picture op's whole rectangle; -1 until the
    // picture has arrived.
    int image(const PictureOp& op);
    bool arrived(std::string_view picture) const { return pictures_.find(picture) != nullptr; }

private:
    using Key = std::tuple<std::string_view, int, int, int, int, int, int>;
    const Pictures& pictures_;
    std::map<Key, int> made_;
};

// Paints `ops` on the canvas page_beginPaint chose, text measured in
// `measures`. A picture that has not arrived yet is left out; the window
// paints again when it comes.
void runPaintList(std::span<const PaintOp> ops, int dpi, PictureImages& pictures, TextMeasures& measures);

} // namespace korvello::web
