#include "platform/win32/Painting.h"

#include "model/FocusMark.h"
#include "model/Rules.h"
#include "platform/win32/Colours.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Text.h"

namespace korvello::win32 {

void fill(HDC dc, const RECT& rect, COLORREF colour)
{
    const COLORREF old = SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

void drawBorder(HDC dc, const RECT& outer, BorderStyle style, Appearance appearance, const Scale& scale)
{
    // One ring `inset` logical pixels in: the top and left lines in one
    // colour, the bottom and right ones, which take the corners the two
    // share, in the other.
    const auto ring = [&](int inset, COLORREF topLeft, COLORREF bottomRight) {
        const int in = scale.px(inset);
        const int width = scale.px(inset + 1) - in;
        const RECT edge{outer.left + in, outer.top + in, outer.right - in, outer.bottom - in};
        fill(dc, {edge.left, edge.top, edge.right - width, edge.top + width}, topLeft);
        fill(dc, {edge.left, edge.top, edge.left + width, edge.bottom - width}, topLeft);
        fill(dc, {edge.left, edge.bottom - width, edge.right, edge.bottom}, bottomRight);
        fill(dc, {edge.right - width, edge.top, edge.right, edge.bottom}, bottomRight);
    };
    if (style == BorderStyle::None)
        return;
    if (appearance == Appearance::ThreeD) {
        ring(0, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
        ring(1, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    } else {
        ring(0, GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOWTEXT));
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
    const UINT alignment = label.alignment == Alignment::Centre  ? DT_CENTER
                           : label.alignment == Alignment::Right ? DT_RIGHT
                                                                 : DT_LEFT;
    // Lines stand one font height apart (ascent and descent), as the layout
    // was drawn for; DrawText cuts off what falls below the rectangle.
    const HGDIOBJ oldFont = SelectObject(dc, fontFor(label.font, scale.dpi()));
    SetTextColor(dc, colorRef(colours.text));
    SetBkMode(dc, TRANSPARENT);
    const std::wstring caption = wide(label.caption);
    DrawTextW(dc, caption.c_str(), int(caption.size()), &text, DT_WORDBREAK | DT_NOPREFIX | DT_TOP | alignment);
    SelectObject(dc, oldFont);
}

} // namespace korvello::win32
