/*
 * Draws a paint list into a GDI device context and measures text with the same cached fonts, so
 * that layout and drawing agree. runPaintList() shifts the context to the form's coordinates,
 * skips what lies outside the part shown and hands each operation to the function for its kind.
 * Those functions change the context freely, since its state is saved before the list and restored
 * after it.
 */
#include "platform/win32/GdiSurface.h"

#include "model/FocusMark.h"
#include "platform/win32/Colours.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Text.h"

#include <algorithm>
#include <string>

namespace korvello::win32 {

namespace {

RECT toRECT(const Rect& rect) { return {rect.left, rect.top, rect.right(), rect.bottom()}; }
bool meets(const RECT& a, const RECT& b)
{
    // Rectangles that only share an edge do not meet: 0 to 10 and 10 to 20 have no pixel in
    // common.
    RECT common;
    return IntersectRect(&common, &a, &b) != FALSE;
}

void fill(HDC dc, const FillOp& op)
{
    // An opaque text call without text fills the rectangle with the background colour, so no brush
    // has to be made.
    const RECT rect = toRECT(op.rect);
    SetBkColor(dc, colorRef(op.colour));
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// The enlarged part, made once at this size, copied in one block cut to the
// clip.
void picture(HDC dc, const PictureOp& op, WindowPictures& pictures)
{
    const Rect drawn = intersect(op.rect, op.clip);
    HBITMAP enlarged = pictures.enlarged(op);
    if (!enlarged || drawn.width <= 0 || drawn.height <= 0)
        return;
    HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, enlarged);
    // The source starts where the clip cuts in: a picture at left 10 clipped from 25 is copied
    // from its column 15.
    BitBlt(dc, drawn.left, drawn.top, drawn.width, drawn.height, source, drawn.left - op.rect.left,
           drawn.top - op.rect.top, SRCCOPY);
    // The bitmap belongs to the pictures and must be out of this context before it goes, as a
    // bitmap can be selected into only one at a time.
    SelectObject(source, old);
    DeleteDC(source);
}

void text(HDC dc, const TextOp& op, int dpi)
{
    const std::wstring run = wide(op.text);
    const RECT clip = toRECT(op.clip);
    SelectObject(dc, fontFor(op.font, dpi, op.turned));
    SetTextColor(dc, colorRef(op.colour));
    ExtTextOutW(dc, op.origin.x, op.origin.y, ETO_CLIPPED, &clip, run.c_str(), UINT(run.size()), nullptr);
}

// A dot without a colour of its own stands out from the pixel beneath it.
void dots(HDC dc, const DotsOp& op)
{
    for (const Point dot : op.dots) {
        if (op.colour) {
            SetPixelV(dc, dot.x, dot.y, colorRef(*op.colour));
        } else {
            // Reads what earlier operations painted, so the dots must come after their ground in
            // the list.
            const COLORREF beneath = GetPixel(dc, dot.x, dot.y);
            const Rgb over = focusDotOver({GetRValue(beneath), GetGValue(beneath), GetBValue(beneath)});
            SetPixelV(dc, dot.x, dot.y, colorRef(over));
        }
    }
}

} // namespace

GdiMeasure::GdiMeasure(int dpi)
    : dc_(CreateCompatibleDC(nullptr)), originalFont_(GetCurrentObject(dc_, OBJ_FONT)), dpi_(dpi)
{
}

GdiMeasure::~GdiMeasure()
{
    // The cached font is taken out before the context is deleted; the cache goes on using it.
    SelectObject(dc_, originalFont_);
    DeleteDC(dc_);
}

double GdiMeasure::advance(const Font& font, std::string_view text, bool turned)
{
    const std::wstring run = wide(text);
    SelectObject(dc_, fontFor(font, dpi_, turned));
    SIZE size{};
    // Windows measures as if the line were horizontal, so cx is the run's length for a turned font
    // too.
    GetTextExtentPoint32W(dc_, run.c_str(), int(run.size()), &size);
    return double(size.cx);
}

double GdiMeasure::lineHeight(const Font& font)
{
    SelectObject(dc_, fontFor(font, dpi_));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    return double(metrics.tmHeight);
}

void runPaintList(HDC dc, std::span<const PaintOp> ops, Point origin, const RECT& bounds, int dpi,
                  WindowPictures& pictures)
{
    const int saved = SaveDC(dc);
    // The list's pixels are the form's: this context's (0,0) is `origin`.
    SetViewportOrgEx(dc, -origin.x, -origin.y, nullptr);
    // The bounds are moved into form coordinates: 0 to 100 with an origin of 40 becomes 40 to 140.
    RECT shown = bounds;
    OffsetRect(&shown, origin.x, origin.y);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_TOP | TA_LEFT);
    // List order is painting order; later operations cover earlier ones.
    for (const PaintOp& op : ops) {
        if (!meets(toRECT(opBounds(op)), shown))
            continue;
        if (const auto* f = std::get_if<FillOp>(&op))
            fill(dc, *f);
        else if (const auto* p = std::get_if<PictureOp>(&op))
            picture(dc, *p, pictures);
        else if (const auto* t = std::get_if<TextOp>(&op))
            text(dc, *t, dpi);
        else if (const auto* d = std::get_if<DotsOp>(&op))
            dots(dc, *d);
    }
    RestoreDC(dc, saved);
}

} // namespace korvello::win32
