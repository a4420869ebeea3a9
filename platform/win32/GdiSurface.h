#pragma once
// Runs a paint list (model/Paint.h) on a GDI device context: fills, the
// pictures' parts enlarged by the core's rule, text in the binding's fonts,
// and dots. A memory device context measures text for the list.

#include "model/Paint.h"
#include "platform/win32/Pictures.h"

#include <windows.h>

#include <span>

namespace korvello::win32 {

class GdiMeasure final : public TextMeasure {
public:
    explicit GdiMeasure(int dpi);
    ~GdiMeasure() override;
    GdiMeasure(const GdiMeasure&) = delete;
    GdiMeasure& operator=(const GdiMeasure&) = delete;

    double advance(const Font& font, std::string_view text, bool turned) override;
    double lineHeight(const Font& font) override;

private:
    HDC dc_;
    HGDIOBJ originalFont_;
    int dpi_;
};

// Runs `ops`, given in device pixels of the form's client area, on `dc`,
// whose pixel (0,0) lies at `origin` of the form's client area. An operation
// that lies wholly outside `bounds` (pixels of `dc`) is passed over.
void runPaintList(HDC dc, std::span<const PaintOp> ops, Point origin, const RECT& bounds, int dpi,
                  WindowPictures& pictures);

} // namespace korvello::win32
