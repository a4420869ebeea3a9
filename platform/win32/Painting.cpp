#include "platform/win32/Painting.h"

#include "model/Borders.h"
#include "model/FocusMark.h"
#include "model/LineBreaking.h"
#include "model/Rules.h"
#include "platform/win32/Colours.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Text.h"

#include <cmath>
#include <vector>

namespace korvello::win32 {

void fill(HDC dc, const RECT& rect, COLORREF colour)
{
    const COLORREF old = SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

void drawBorder(HDC dc, const RECT& outer, BorderStyle style, Appearance appearance, const Scale& scale)
{
    const auto colour = [](int index) {
        const COLORREF c = GetSysColor(index);
        return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)};
    };
    const EdgeColours colours{colour(COLOR_3DSHADOW), colour(COLOR_3DHIGHLIGHT), colour(COLOR_3DDKSHADOW),
                              colour(COLOR_3DLIGHT), colour(COLOR_WINDOWTEXT)};
    // Logical pixels, each line kept as far from its own side as at 96 dpi:
    // the left and top ones from the outer left and top edge, the right and
    // bottom ones from the outer right and bottom edge, so every ring closes
    // at any scale.
    const int width = MulDiv(outer.right - outer.left, 96, scale.dpi());
    const int height = MulDiv(outer.bottom - outer.top, 96, scale.dpi());
    const auto x = [&](int logical) {
        return logical * 2 < width ? outer.left + scale.px(logical) : outer.right - scale.px(width - logical);
    };
    const auto y = [&](int logical) {
        return logical * 2 < height ? outer.top + scale.px(logical) : outer.bottom - scale.px(height - logical);
    };
    for (const Fill& line : borderFills(width, height, style, appearance, colours)) {
        const RECT device{x(line.rect.left), y(line.rect.top), x(line.rect.right()), y(line.rect.bottom())};
        fill(dc, device, colorRef(line.colour));
    }
}

namespace {

Rect fromRECT(const RECT& rect) { return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}; }

} // namespace

void drawFocusMarkOver(HDC dc, const RECT& rect)
{
    for (const Point dot : focusMarkDots(fromRECT(rect))) {
        const COLORREF beneath = GetPixel(dc, dot.x, dot.y);
        SetPixelV(dc, dot.x, dot.y, colorRef(focusDotOver({GetRValue(beneath), GetGValue(beneath), GetBValue(beneath)})));
    }
}

void drawFocusMark(HDC dc, const RECT& rect, COLORREF colour)
{
    for (const Point dot : focusMarkDots(fromRECT(rect)))
        SetPixelV(dc, dot.x, dot.y, colour);
}

void drawLabel(HDC dc, const RECT& rect, const Label& label, Colour ground, const Scale& scale)
{
    const bool opaque = label.backStyle == BackStyle::Opaque;
    const TextColours colours = readable(label.foreColor, opaque ? label.backColor : ground, currentScheme(), kTextContrast);
    if (opaque)
        fill(dc, rect, colorRef(colours.ground));
    drawBorder(dc, rect, label.borderStyle, label.appearance, scale);
    const int border = scale.px(borderPixels(label.borderStyle, label.appearance));
    RECT text{rect.left + border, rect.top + border, rect.right - border, rect.bottom - border};
    // The core breaks the lines by GDI's measure; they stand one font height
    // apart (ascent and descent), as the layout was drawn for, and what falls
    // below the rectangle is cut off.
    const HGDIOBJ oldFont = SelectObject(dc, fontFor(label.font, scale.dpi()));
    SetTextColor(dc, colorRef(colours.text));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_TOP | TA_LEFT);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const auto advance = [dc](std::string_view run) {
        const std::wstring text = wide(run);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
        return double(size.cx);
    };
    const std::vector<TextLine> lines = breakLines(label.caption, text.right - text.left, advance);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::wstring line = wide(label.caption.substr(lines[i].start, lines[i].length));
        const int x = text.left + int(std::lround(lineLeft(label.alignment, text.right - text.left, lines[i].width)));
        const int y = text.top + int(i) * metrics.tmHeight;
        if (y >= text.bottom)
            break;
        ExtTextOutW(dc, x, y, ETO_CLIPPED, &text, line.c_str(), UINT(line.size()), nullptr);
    }
    SelectObject(dc, oldFont);
}

} // namespace korvello::win32
