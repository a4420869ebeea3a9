#pragma once
// The built-in pictures: the picture files embedded byte for byte as RCDATA
// resources named by their picture names, each copied out for GDI by the
// window that shows it when the window is made, and let go with it; the
// program's icon from its ICON resource.

#include "model/Description.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace korvello::win32 {

class Picture {
public:
    // The picture of that name; null for an empty or unknown name.
    static std::unique_ptr<Picture> decode(std::string_view name);
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const { return info_->bmiHeader.biWidth; }
    int height() const;
    // The picture's pixel (0,0) at `x`,`y`, each picture pixel a block of
    // device pixels: one at 96 dpi, the nearest whole sizes above it, never
    // smoothed. What lies outside the device context's clip is cut off.
    void draw(HDC dc, int x, int y, int dpi) const;

private:
    Picture(std::string_view bitmap, std::size_t bitsOffset);
    // The bitmap's header, palette and pixels, copied from the file to
    // memory aligned for GDI (a file's bitmap header lies 14 bytes in).
    std::vector<DWORD> bitmap_;
    const BITMAPINFO* info_;
    const void* bits_;
};

// The pictures a window's description names.
class WindowPictures {
public:
    explicit WindowPictures(const FormDesc& form);
    // Null for an empty name or one the description does not name.
    const Picture* named(std::string_view name) const;

private:
    std::map<std::string_view, std::unique_ptr<Picture>, std::less<>> pictures_;
};

// The window icon at the desktop's big or small size for a monitor of `dpi`.
HICON programIcon(bool big, int dpi);

} // namespace korvello::win32
