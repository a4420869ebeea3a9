#pragma once
// Captions broken into lines, kept between paints: a page turn or a focus
// move paints every shown label again, and breaking a caption measures each
// of its words. A binding keeps one for as long as its measure of text gives
// the same widths, and empties it when that changes (a font arrives).

#include "model/Font.h"
#include "model/LineBreaking.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvello {

class LineCache {
public:
    // The lines of `caption` in `font` for a text rectangle `width` device
    // pixels wide at `dpi`, broken by `advance` the first time they are asked
    // for.
    const std::vector<TextLine>& lines(std::string_view caption, const Font& font, int width, int dpi,
                                       const TextAdvance& advance);
    void clear() { kept_.clear(); }

private:
    struct Key {
        std::string caption;
        std::string face;
        double points;
        bool bold;
        int width;
        int dpi;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    std::unordered_map<Key, std::vector<TextLine>, KeyHash> kept_;
};

} // namespace korvello
