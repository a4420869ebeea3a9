/*
 * Decodes the pictures a form's controls name when the window's object is built, and later
 * enlarges parts of them on demand for the paint list. The decoded pixels stay for the object's
 * life; the enlarged bitmaps are GDI handles cached by picture, part and drawn size, and go at a
 * change of scale or at destruction. Both maps key on string views, so the text of the names must
 * outlive their entries.
 */
#include "platform/win32/Pictures.h"

#include "model/Bitmap.h"
#include "model/PictureScaling.h"
#include "model/Rules.h"
#include "platform/win32/Text.h"

#include <cstddef>
#include <span>

namespace korvello::win32 {

namespace {

// The bytes of an embedded file, mapped with the executable.
std::span<const std::byte> resourceBytes(std::string_view name)
{
    if (name.empty())
        return {};
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, wide(name).c_str(), MAKEINTRESOURCEW(10)); // RT_RCDATA
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    return bytes ? std::span(static_cast<const std::byte*>(bytes), SizeofResource(module, found))
                 : std::span<const std::byte>();
}

} // namespace

WindowPictures::WindowPictures(const FormDesc& form)
{
    for (const ControlDesc& control : form.controls) {
        const std::string_view name = pictureOf(control);
        // Controls that name the same picture share one decoded copy. A picture that fails below
        // gets no entry, and enlarged() then answers null for it.
        if (name.empty() || decoded_.contains(name))
            continue;
        const std::span<const std::byte> file = resourceBytes(name);
        const std::optional<BitmapSize> size = bitmapSize(file);
        if (!size)
            continue;
        Decoded picture{size->width, size->height,
                        std::vector<std::uint32_t>(std::size_t(size->width) * std::size_t(size->height))};
        if (decodeBitmap(file, {0, 0, size->width, size->height}, picture.pixels.data(), size->width))
            decoded_.emplace(name, std::move(picture));
    }
}

WindowPictures::~WindowPictures() { scaleChanged(); }

// DeleteObject fails on a bitmap still selected into a device context, so none from enlarged() may
// be selected when this runs.
void WindowPictures::scaleChanged()
{
    for (const auto& [key, bitmap] : enlarged_)
        DeleteObject(bitmap);
    enlarged_.clear();
}

HBITMAP WindowPictures::enlarged(const PictureOp& op)
{
    const Key key{op.picture, op.part.left, op.part.top, op.part.width, op.part.height, op.rect.width, op.rect.height};
    if (const auto at = enlarged_.find(key); at != enlarged_.end())
        return at->second;
    const auto found = decoded_.find(op.picture);
    // The part must lie wholly inside the picture: in one 32 pixels wide, a part at left 20 and 16
    // wide overlaps by only 12, so the intersection differs from the part and the answer is null.
    if (found == decoded_.end() || op.rect.width <= 0 || op.rect.height <= 0 ||
        op.part.width <= 0 || op.part.height <= 0 ||
        intersect({0, 0, found->second.width, found->second.height}, op.part) != op.part)
        return nullptr;
    const Decoded& picture = found->second;
    // Top-down 32-bit pixels: 0xffRRGGBB words are GDI's blue, green, red
    // bytes with an unused fourth.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = op.rect.width;
    info.bmiHeader.biHeight = -op.rect.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return nullptr;
    // Rows of 32-bit pixels need no padding at any width, so the bitmap's stride in words is the
    // drawn width.
    scalePicturePart(picture.pixels.data(), picture.width, op.part, op.rect.width, op.rect.height,
                     static_cast<std::uint32_t*>(bits), op.rect.width);
    return enlarged_[key] = bitmap;
}

HICON programIcon(bool big, int dpi)
{
    const int size = GetSystemMetricsForDpi(big ? SM_CXICON : SM_CXSMICON, UINT(dpi));
    // LR_SHARED leaves the icon with the system: the caller must not destroy it.
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MainWindowIcon", IMAGE_ICON, size, size, LR_SHARED));
}

} // namespace korvello::win32
