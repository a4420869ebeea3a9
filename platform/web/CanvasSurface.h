#pragma once
// Runs a paint list (model/Paint.h) on one of a window's canvases: fills,
// pictures decoded by the core's decoder and enlarged by its rule, text in
// the web fonts, and dots; text measured for the list by the web fonts' own
// tables.

#include "model/Paint.h"
#include "platform/web/PictureImages.h"
#include "platform/web/WebFaces.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace korvello::web {

// Text measured in the web fonts: by their own tables (model/FaceMetrics.h),
// the same numbers in every browser, but for a run with a character the
// fonts lack, which the browser draws in a face of its own choosing and
// only the page can measure. The page's measures and its images of runs
// drawn on a plain ground are each asked for once, and forgotten when a web
// font arrives, so nothing measured or drawn in a face standing in for it
// is kept.
class TextMeasures {
public:
    // Device pixels, in the web font of that family at `pixels`.
    double advance(const char* family, double pixels, bool bold, std::string_view text);
    double lineHeight(const char* family, double pixels, bool bold);
    // Device pixels from a line's top to its baseline, where the page draws
    // the line.
    int baseline(const char* family, double pixels, bool bold);
    // Where the line inks (page_textInk): along it from, to, across it
    // from, to.
    const std::array<int, 4>& ink(const char* family, double pixels, bool bold, std::string_view text);
    // The page's image of the run drawn at `dpi` on `ground` (0xRRGGBB),
    // the size of its ink box `box` (page_textImage).
    int image(const TextOp& run, int dpi, int ground, const Rect& box);
    void forget();

private:
    // Looked up by a view of the text: a paint asks for every word of every
    // label, and making a key for each cost more than the rest of a look-up.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    template <typename Value> using ByText = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;
    // What is kept of one web font at one size.
    struct Face {
        std::string_view family;
        double pixels;
        bool bold;
        const FaceTables& tables;
        ByText<double> advances{}; // of runs the tables cannot measure
        ByText<std::array<int, 4>> inks{};
    };
    Face& face(const char* family, double pixels, bool bold);

    std::deque<Face> faces_; // a handful; a deque keeps each where it is
    std::unordered_map<std::string, int> images_;
};

class CanvasMeasure final : public TextMeasure {
public:
    CanvasMeasure(int dpi, TextMeasures& measures) : dpi_(dpi), measures_(measures) {}
    double advance(const Font& font, std::string_view text, bool turned) override;
    double lineHeight(const Font& font) override;
    // No more than the run's ink box within its clip.
    Rect reach(const TextOp& run) override;

private:
    int dpi_;
    TextMeasures& measures_;
};

// What an operation may change on the canvas: a run of text no more than
// its ink box within its clip, anything else its bounds.
Rect reach(const PaintOp& op, int dpi, TextMeasures& measures);

// Paints `ops` on the canvas page_beginPaint chose, text measured in
// `measures`. A picture that has not arrived yet is left out; the window
// paints again when it comes.
void runPaintList(std::span<const PaintOp> ops, int dpi, PictureImages& pictures, TextMeasures& measures);

} // namespace korvello::web
