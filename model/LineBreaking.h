#pragma once
// A label's caption broken into lines between words, the same on every
// platform: the surface measures, the core decides where each line ends.

#include "model/Description.h"

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace korvello {

// One line of a caption: bytes [start, start + length) of its UTF-8 text,
// the spaces that end it included, and the pixels its text takes without
// those spaces, which is what aligns it.
struct TextLine {
    std::size_t start = 0;
    std::size_t length = 0;
    double width = 0;
    constexpr bool operator==(const TextLine&) const = default;
};

// Pixels a run of text takes in the label's font, as the surface draws it.
using TextAdvance = std::function<double(std::string_view text)>;

// Lines of at most `width` pixels, each taking as many whole words as fit; a
// line may break after a space, and after a hyphen between two letters
// ("warm-up"). A word wider than the whole line stands on a line of its own
// and is cut off at the label's edge.
std::vector<TextLine> breakLines(std::string_view text, double width, const TextAdvance& advance);

// Pixels from the label's left edge to a line's start, by the alignment.
double lineLeft(Alignment alignment, double labelWidth, double lineWidth);

} // namespace korvello
