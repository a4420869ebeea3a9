// The web fonts' own tables (model/FaceMetrics.h, generated from the
// site's font files) without a browser: runs measured as Chromium measured
// them, kerning, ligatures, sizes it rounds and characters the fonts lack
// included; every face the descriptions draw in served in its weight; and
// every label's lines at 96 dpi against the desktop's (tests/LabelLines.h),
// as the page's checks hold the binding to them.
//
//     tst_web_face_metrics             the checks; fails if any does
//     tst_web_face_metrics --every-dpi each label whose lines at some dpi from
//                                      24 to 288 break elsewhere than at 96

#include "tests/web/LabelLinesCheck.h"

#include "forms/Forms.h"
#include "model/FaceMetrics.h"
#include "model/Rules.h"
#include "model/Scale.h"
#include "platform/web/WebFaces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace korvello;

namespace {

int failures = 0;

void fail(const std::string& what)
{
    ++failures;
    std::printf("FAIL: %s\n", what.c_str());
}

// The measure the browser binding gives the paint list, less the page:
// every caption is in the web fonts.
class TablesMeasure final : public TextMeasure {
public:
    explicit TablesMeasure(int dpi) : dpi_(dpi) {}
    double advance(const Font& font, std::string_view text, bool) override
    {
        const char* family = web::webFamily(font);
        const std::optional<double> width =
            faceAdvance(web::webFace(family, font.bold), web::fontPixels(font, dpi_), text);
        if (!width)
            fail("no measure of \"" + std::string(text) + "\" in " + family);
        return width.value_or(0);
    }
    double lineHeight(const Font& font) override
    {
        return faceLineHeight(web::webFace(web::webFamily(font), font.bold), web::fontPixels(font, dpi_));
    }

private:
    int dpi_;
};

// One run as Chromium 156 measured it on a canvas (measureText's width, the
// fonts' bounding box ascent and descent) in the site's web fonts.
struct ChromiumRun {
    std::string_view family;
    bool bold;
    double pixels;
    std::string_view text;
    double width;
    int baseline;
    int lineHeight;
};

constexpr std::string_view kLiberation = "Liberation Sans";
constexpr std::string_view kAdventor = "TeX Gyre Adventor";

const ChromiumRun kChromiumRuns[] = {
    {kLiberation, false, 11, "Lesson 1", 44.64453125, 10, 12},
    // Kerned pairs, digits alone too; no pair with a space kerns.
    {kLiberation, false, 11, "11", 11.4189453125, 10, 12},
    {kLiberation, false, 11, "AV", 13.857421875, 10, 12},
    {kLiberation, false, 11, " A", 10.39306640625, 10, 12},
    {kLiberation, false, 11, "Yo, warm-up!", 64.3994140625, 10, 12},
    {kLiberation, false, 11, "12:34 PM", 47.0830078125, 10, 12},
    // 14.666... pixels (128 dpi) are shaped as 14.66; FreeType's size is
    // in 64ths of a pixel.
    {kLiberation, false, 11.0 * 128 / 96, "Wa 11", 40.72650146484375, 13, 16},
    {kLiberation, true, 35, "Lesson 1", 151.7236328125, 32, 39},
    {kLiberation, true, 32, "\u00BBSpeed\u00BB Picking", 254.328125, 29, 36},
    {kLiberation, false, 2.75, "Lesson 1", 11.1611328125, 2, 3},
    {kLiberation, false, 28.125, "", 0, 25, 31},
    {kAdventor, true, 27, "1st Pattern", 133.37977600097656, 20, 25},
    {kAdventor, true, 28.125, "1st Pattern", 138.85980224609375, 21, 26},
    {kAdventor, true, 81, "", 0, 60, 75},
    // Ligatures: ff, fi, and ffi, made of ff; none across a space.
    {kAdventor, true, 27, "Riffle", 60.911895751953125, 20, 25},
    {kAdventor, true, 27, "affix", 54.43190002441406, 20, 25},
    {kAdventor, true, 27, "ffi", 21.491958618164062, 20, 25},
    {kAdventor, true, 27, "f f", 22.679946899414062, 20, 25},
    {kAdventor, true, 27, "\u00BBTo", 39.419921875, 20, 25},
};

// A run of one 16.16 unit more or less: Blink sums its widths in single
// precision, in an order of its own, and may part from the tables there by
// the last bit; a rule of the shaping wrong parts by far more.
constexpr double kChromiumTolerance = 1.0 / 65536;

void runsAsChromiumMeasures()
{
    for (const ChromiumRun& run : kChromiumRuns) {
        const std::string family(run.family);
        const FaceTables& face = web::webFace(family.c_str(), run.bold);
        const std::string row = family + (run.bold ? " bold " : " ") + std::to_string(run.pixels) + " px \"" +
                                std::string(run.text) + "\"";
        const std::optional<double> width = faceAdvance(face, run.pixels, run.text);
        if (!width || std::abs(*width - run.width) > kChromiumTolerance)
            fail(row + ": " + (width ? std::to_string(*width) : "no width") + " wide, Chromium " +
                 std::to_string(run.width));
        if (faceBaseline(face, run.pixels) != run.baseline || faceLineHeight(face, run.pixels) != run.lineHeight)
            fail(row + ": baseline " + std::to_string(faceBaseline(face, run.pixels)) + ", line " +
                 std::to_string(faceLineHeight(face, run.pixels)) + "; Chromium " + std::to_string(run.baseline) +
                 ", " + std::to_string(run.lineHeight));
    }
}

// A character the web fonts lack, or bytes that are not UTF-8, leave the
// run to the page, which draws it in another face.
void runsTheTablesCannotMeasure()
{
    const FaceTables& face = web::webFace("Liberation Sans", false);
    for (const std::string_view text : {"caf\u00E9", "12\u202F", "\xC3", "a\xFF", "\xC1\xA1"})
        if (faceAdvance(face, 11, text))
            fail("a width for a run the web fonts cannot draw: \"" + std::string(text) + "\"");
}

// Every font a window draws text in (labels, tab strips, the status bar,
// push buttons, the title bar) is served in its own weight.
void everyFaceServed()
{
    std::vector<Font> fonts{kDefaultWindowFont, {"MS Sans Serif", 8.25, true}};
    for (const FormDesc* form : forms::kProject.forms)
        for (const ControlDesc& control : form->controls) {
            if (const auto* label = control.as<Label>())
                fonts.push_back(label->font);
            else if (const auto* tabs = control.as<TabbedContainer>())
                fonts.push_back(tabs->font);
            else if (const auto* bar = control.as<StatusBar>())
                fonts.push_back(bar->font);
        }
    for (const Font& font : fonts) {
        const char* family = web::webFamily(font);
        const FaceTables* face = findFace(web::webFaceTables(), family, font.bold);
        if (!face || face->bold != font.bold)
            fail(std::string(font.face) + (font.bold ? " bold" : "") + ": " + family +
                 " is not served in that weight");
    }
}

// A label of the desktop's table in its form.
struct FoundLabel {
    const FormDesc& form;
    const ControlDesc& control;
    const Label& label;
};

std::optional<FoundLabel> findLabel(const testing::DesktopLabelLines& desktop)
{
    const FormDesc* form = findForm(forms::kProject, desktop.form);
    const ControlDesc* control = form ? findControl(*form, desktop.label) : nullptr;
    const Label* label = control ? control->as<Label>() : nullptr;
    if (!label)
        return std::nullopt;
    return FoundLabel{*form, *control, *label};
}

std::vector<std::string> lineTexts(const FoundLabel& found, int dpi)
{
    TablesMeasure measure(dpi);
    std::vector<std::string> texts;
    for (const testing::DrawnLine& line : testing::drawnLines(found.form, found.control, found.label, dpi, measure))
        texts.push_back(line.text);
    return texts;
}

// Device pixels wide the label's text area is at `dpi`: each of its edges
// scaled and rounded on its own (model/Scale.h).
int textWidth(const FoundLabel& found, int dpi)
{
    const Rect place = pixelRect(found.control);
    const int border = borderPixels(found.label.borderStyle, found.label.appearance);
    return Scale(dpi).rect({place.left + border, place.top + border, place.width - 2 * border,
                            place.height - 2 * border})
        .width;
}

// Why the label's lines at `dpi` are not those at 96: the first line that
// differs, as wide as it is and would be with the word after it, against
// the text area, at `dpi` and at 96 scaled by dpi / 96.
std::string why(const FoundLabel& found, const std::vector<std::string>& at96, const std::vector<std::string>& atDpi,
                int dpi)
{
    std::size_t line = 0;
    while (line + 1 < at96.size() && line < atDpi.size() && at96[line] == atDpi[line])
        ++line;
    const std::string& kept = at96[line];
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line; ++i)
        start = found.label.caption.find(at96[i], start);
    std::string_view longer = std::string_view(found.label.caption).substr(start);
    const std::size_t wordEnd = longer.find(' ', kept.size() + 1);
    longer = longer.substr(0, wordEnd);
    TablesMeasure atDpiMeasure(dpi);
    TablesMeasure at96Measure(96);
    TextMeasure& measure = atDpiMeasure;
    TextMeasure& measure96 = at96Measure;
    const double scaled = dpi / 96.0;
    char text[256];
    std::snprintf(text, sizeof text,
                  "line %zu \"...%s\": %.2f px, %.2f with the next word, in %d (at 96 dpi scaled: %.2f, %.2f, in %.2f)",
                  line + 1, kept.substr(kept.size() > 12 ? kept.size() - 12 : 0).c_str(),
                  measure.advance(found.label.font, kept), measure.advance(found.label.font, longer),
                  textWidth(found, dpi), measure96.advance(found.label.font, kept) * scaled,
                  measure96.advance(found.label.font, longer) * scaled, textWidth(found, 96) * scaled);
    return text;
}

// Prints each label whose lines break elsewhere at some dpi a browser may
// draw the window at than at 96, each such dpi with why. A report for
// whoever weighs the line breaking rule, not a check: neither the text area
// nor the text scales exactly by dpi / 96. The area's edges are each
// rounded to a whole device pixel (model/Scale.h); the browser cuts the
// font's size down to a hundredth of a pixel, FreeType that to a 64th,
// which narrows the text most at small sizes.
void reportEveryDpi()
{
    constexpr int kLeastDpi = 24;
    constexpr int kMostDpi = 288;
    int changed = 0;
    for (const testing::DesktopLabelLines& desktop : testing::kDesktopLabelLines) {
        const std::optional<FoundLabel> found = findLabel(desktop);
        if (!found)
            continue;
        const std::vector<std::string> at96 = lineTexts(*found, 96);
        std::vector<std::string> reasons;
        for (int dpi = kLeastDpi; dpi <= kMostDpi; ++dpi) {
            const std::vector<std::string> atDpi = lineTexts(*found, dpi);
            if (atDpi != at96)
                reasons.push_back(std::to_string(dpi) + " dpi, " + std::to_string(atDpi.size()) + " lines: " +
                                  why(*found, at96, atDpi, dpi));
        }
        if (reasons.empty())
            continue;
        ++changed;
        std::printf("%.*s/%.*s, %zu lines at 96 dpi, %d px wide: other lines at %zu dpi values\n",
                    int(desktop.form.size()), desktop.form.data(), int(desktop.label.size()), desktop.label.data(),
                    at96.size(), textWidth(*found, 96), reasons.size());
        for (const std::string& reason : reasons)
            std::printf("    %s\n", reason.c_str());
    }
    std::printf("%d of %zu labels break elsewhere at some dpi from %d to %d\n", changed,
                testing::kDesktopLabelLines.size(), kLeastDpi, kMostDpi);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string_view(argv[1]) == "--every-dpi") {
        reportEveryDpi();
        return 0;
    }
    runsAsChromiumMeasures();
    runsTheTablesCannotMeasure();
    everyFaceServed();
    TablesMeasure measure(96);
    failures += testing::checkLabelLines(measure);
    std::printf("web face metrics: %d failures\n", failures);
    return failures == 0 ? 0 : 1;
}
