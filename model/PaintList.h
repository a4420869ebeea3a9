#pragma once
// The paint list as it is built: rectangles given in the form's logical
// pixels (96 dpi) are cut to the clip of the container they lie in, and
// only then turned into device pixels, each edge on its own, so that a
// control and its container's edge meet the same way at every scale.

#include "model/Paint.h"
#include "model/Scale.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvello {

inline Rect moved(const Rect& rect, Point by) { return {rect.left + by.x, rect.top + by.y, rect.width, rect.height}; }

class PaintList {
public:
    PaintList(const FormDesc& form, const PaintState& state, TextMeasure& measure)
        : form(form), state(state), measure(measure), scale(state.dpi)
    {
    }

    const FormDesc& form;
    const PaintState& state;
    TextMeasure& measure;
    const Scale scale;
    std::vector<PaintOp> ops;

    // Where the labels' broken lines are kept: the binding's, or this list's
    // own for one paint.
    LineCache& lines() { return state.lines ? *state.lines : ownLines_; }

    // Logical pixels of the form.
    Rect device(const Rect& logical) const { return scale.rect(logical); }
    void fill(const Rect& logical, Rgb colour, const Rect& clip);
    // `fills` in logical pixels from `origin`.
    void fills(const std::vector<Fill>& fills, Point origin, const Rect& clip);
    // `part` of a picture with its top-left at the logical point `at`.
    void picture(std::string_view name, const Rect& part, Point at, const Rect& clip);
    // The focus mark's dots round `mark`, device pixels counted from
    // `origin`, the device top-left of the control whose checkerboard they
    // keep.
    void focusMark(const Rect& mark, Point origin, std::optional<Rgb> colour, const Rect& clip);
    // Device pixels.
    void text(std::string text, const Font& font, Rgb colour, Point origin, const Rect& clip, bool turned = false);
    // A line whose top-left the rule puts between whole device pixels: at
    // the nearest one, and the rest kept for surfaces that use it.
    void text(std::string text, const Font& font, Rgb colour, double left, double top, const Rect& clip);

private:
    LineCache ownLines_;
};

} // namespace korvello
