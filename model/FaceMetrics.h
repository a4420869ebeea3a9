#pragma once
// Text measured from a face's own tables, the same numbers in every
// browser: the width of a run and the height of a line as a browser shapes
// them in the web font the tables were read from (platform/web/
// face_metrics.py, from the very files the site serves). An engine's own
// measure would not do: WebKit advances in whole pixels, so its labels
// broke at other words than the desktop's. The arithmetic is Chromium's
// (FreeType's unhinted advances, HarfBuzz's kerning and ligatures, Blink's
// sums), so Chromium measures the same to the last bit or so.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace korvello {

// One face of a web font, cut to the characters the site serves it with.
// Its glyphs are numbered from 0: first those of the characters, then those
// the ligatures make.
struct FaceTables {
    // A pair of glyphs kerned: the first one's advance changes by `units`
    // font units when the second one follows it.
    struct KernPair {
        std::uint8_t first;
        std::uint8_t second;
        std::int16_t units;
    };
    // Glyphs the shaping joins into one. The ligatures of one pass are
    // tried at each glyph in turn, the first that matches wins; the passes
    // run one after the other, a later one joining what an earlier made.
    struct Ligature {
        std::uint8_t pass;
        std::uint8_t length;
        std::array<std::uint8_t, 4> glyphs;
        std::uint8_t joined;
    };

    std::string_view family;
    bool bold = false;
    int unitsPerEm = 0;
    int ascender = 0;  // font units from the baseline up to a line's top
    int descender = 0; // font units from the baseline down to its bottom
    std::span<const char16_t> characters;    // ascending
    std::span<const std::uint8_t> glyphOf;   // the glyph of each character
    std::span<const std::uint16_t> advances; // font units, by glyph
    std::span<const KernPair> kerning;       // by first, then second glyph
    std::span<const Ligature> ligatures;     // by pass
};

// The face a page draws text of `family` in, bold or not, among `faces`: the
// one of that weight, else the family's other one, as CSS matches a weight
// the family lacks (TeX Gyre Adventor is served in bold only; a family
// without its bold would be drawn emboldened, wider than these tables
// say); null for a family that is not among them.
const FaceTables* findFace(std::span<const FaceTables* const> faces, std::string_view family, bool bold);

// Device pixels a run of UTF-8 text advances in the face at a font size of
// `pixels` (device pixels, as the canvas is given it), unrounded; none when
// a character is not in the face, which the browser then draws in another.
std::optional<double> faceAdvance(const FaceTables& face, double pixels, std::string_view text);

// Device pixels from a line's top to its baseline, and from its top to the
// next line's, at that font size: the face's ascender and descender each
// rounded to a whole pixel, as the browsers give them.
int faceBaseline(const FaceTables& face, double pixels);
int faceLineHeight(const FaceTables& face, double pixels);

} // namespace korvello
