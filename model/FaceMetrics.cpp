#include "model/FaceMetrics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace korvello {

namespace {

// Pixels as FreeType and HarfBuzz hold positions: 16.16 fixed point.
using Fixed = std::int64_t;
constexpr Fixed kFixedOne = 1 << 16;

// The size the browser shapes at: Blink keeps a font's size to a hundredth
// of a pixel, cut down, in single precision (its font cache's precision),
// and 28.125 pixels are shaped as 28.12.
float shapedSize(double pixels) { return std::floor(static_cast<float>(pixels) * 100.0f) / 100.0f; }

// What turns a face's font units into 16.16 pixels at one size.
struct Scales {
    // FreeType's, for advances: the size in 64ths of a pixel, cut down, over
    // the units per em, as 16.16 rounded.
    Fixed advance;
    // HarfBuzz's, for kerning: the size as 16.16, cut down, shifted 16 bits
    // up over the units per em, cut down.
    Fixed kerning;
};

Scales scalesAt(const FaceTables& face, float size)
{
    const Fixed unitsPerEm = face.unitsPerEm;
    const auto size64ths = static_cast<Fixed>(size * 64.0f);
    const auto harfBuzzSize = static_cast<Fixed>(size * float(kFixedOne));
    return {((size64ths << 16) + unitsPerEm / 2) / unitsPerEm, (harfBuzzSize << 16) / unitsPerEm};
}

// FreeType's unhinted ("linear") advance of a glyph, 16.16.
Fixed advanceOf(int units, const Scales& scales) { return (units * scales.advance + 32) / 64; }

// HarfBuzz's scaling of a kerning value, 16.16, halves rounded up.
Fixed kerningOf(int units, const Scales& scales) { return (units * scales.kerning + kFixedOne / 2) >> 16; }

// The next character of UTF-8 `text` from `at`, which moves past it; none
// where the bytes there are not UTF-8 (the page would draw U+FFFD there).
std::optional<char32_t> nextCharacter(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
        return lead;
    const int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (following == 0 || lead > 0xF4 || text.size() - at < std::size_t(following))
        return std::nullopt;
    char32_t character = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        const auto next = static_cast<unsigned char>(text[at++]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        character = character << 6 | (next & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (character < kLeast[following] || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        return std::nullopt;
    return character;
}

std::optional<std::uint8_t> glyphOf(const FaceTables& face, char32_t character)
{
    const auto found = std::lower_bound(face.characters.begin(), face.characters.end(), character);
    if (found == face.characters.end() || *found != character)
        return std::nullopt;
    return face.glyphOf[std::size_t(found - face.characters.begin())];
}

int kerningUnits(const FaceTables& face, std::uint8_t first, std::uint8_t second)
{
    const auto before = [](const FaceTables::KernPair& pair, std::pair<std::uint8_t, std::uint8_t> glyphs) {
        return std::pair(pair.first, pair.second) < glyphs;
    };
    const auto found = std::lower_bound(face.kerning.begin(), face.kerning.end(), std::pair(first, second), before);
    return found != face.kerning.end() && found->first == first && found->second == second ? found->units : 0;
}

// A word's glyphs with the face's ligatures joined, pass by pass.
void join(const FaceTables& face, std::vector<std::uint8_t>& glyphs)
{
    for (auto rule = face.ligatures.begin(); rule != face.ligatures.end();) {
        const auto passEnd = std::find_if(rule, face.ligatures.end(),
                                          [&](const FaceTables::Ligature& other) { return other.pass != rule->pass; });
        std::size_t kept = 0;
        for (std::size_t at = 0; at < glyphs.size();) {
            const auto match = std::find_if(rule, passEnd, [&](const FaceTables::Ligature& ligature) {
                return ligature.length <= glyphs.size() - at &&
                       std::equal(ligature.glyphs.begin(), ligature.glyphs.begin() + ligature.length,
                                  glyphs.begin() + std::ptrdiff_t(at));
            });
            if (match != passEnd) {
                glyphs[kept++] = match->joined;
                at += match->length;
            } else {
                glyphs[kept++] = glyphs[at++];
            }
        }
        glyphs.resize(kept);
        rule = passEnd;
    }
}

// Pixels a word takes, shaped on its own, each glyph's advance with the
// kerning before the next summed in single precision, as Blink sums them.
float wordWidth(const FaceTables& face, std::vector<std::uint8_t>& glyphs, const Scales& scales)
{
    join(face, glyphs);
    float width = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        Fixed advance = advanceOf(face.advances[glyphs[i]], scales);
        if (i + 1 < glyphs.size())
            advance += kerningOf(kerningUnits(face, glyphs[i], glyphs[i + 1]), scales);
        width += static_cast<float>(advance) / float(kFixedOne);
    }
    glyphs.clear();
    return width;
}

int roundedPixels(int units, const FaceTables& face, double pixels)
{
    return static_cast<int>(std::floor(float(units) / float(face.unitsPerEm) * shapedSize(pixels) + 0.5f));
}

} // namespace

const FaceTables* findFace(std::span<const FaceTables* const> faces, std::string_view family, bool bold)
{
    const FaceTables* otherWeight = nullptr;
    for (const FaceTables* face : faces) {
        if (face->family != family)
            continue;
        if (face->bold == bold)
            return face;
        otherWeight = face;
    }
    return otherWeight;
}

// Blink shapes a run word by word, each space on its own: nothing kerns or
// joins across a space, and the words' widths are summed as floats.
std::optional<double> faceAdvance(const FaceTables& face, double pixels, std::string_view text)
{
    const Scales scales = scalesAt(face, shapedSize(pixels));
    float width = 0;
    std::vector<std::uint8_t> word;
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<char32_t> character = nextCharacter(text, at);
        const std::optional<std::uint8_t> glyph = character ? glyphOf(face, *character) : std::nullopt;
        if (!glyph)
            return std::nullopt;
        if (*character != U' ') {
            word.push_back(*glyph);
            continue;
        }
        width += wordWidth(face, word, scales);
        word.push_back(*glyph);
        width += wordWidth(face, word, scales);
    }
    return width + wordWidth(face, word, scales);
}

int faceBaseline(const FaceTables& face, double pixels) { return roundedPixels(face.ascender, face, pixels); }

int faceLineHeight(const FaceTables& face, double pixels)
{
    return roundedPixels(face.ascender, face, pixels) + roundedPixels(face.descender, face, pixels);
}

} // namespace korvello
