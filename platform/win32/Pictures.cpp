#include "platform/win32/Pictures.h"

#include "model/Rules.h"
#include "platform/win32/Text.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace korvello::win32 {

namespace {

// The bytes of an embedded file, mapped with the executable.
std::string_view resourceBytes(const std::wstring& name)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10)); // RT_RCDATA
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    return bytes ? std::string_view(static_cast<const char*>(bytes), SizeofResource(module, found)) : std::string_view();
}

} // namespace

std::unique_ptr<Picture> Picture::decode(std::string_view name)
{
    // A BMP file: its file header, then the bitmap's header, palette and
    // pixels as a device-independent bitmap.
    const std::string_view file = name.empty() ? std::string_view() : resourceBytes(wide(name));
    if (file.size() <= sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) || file.substr(0, 2) != "BM")
        return nullptr;
    BITMAPFILEHEADER header;
    std::memcpy(&header, file.data(), sizeof header);
    if (header.bfOffBits >= file.size())
        return nullptr;
    return std::unique_ptr<Picture>(new Picture(file.substr(sizeof header), header.bfOffBits - sizeof header));
}

Picture::Picture(std::string_view bitmap, std::size_t bitsOffset) : bitmap_((bitmap.size() + 3) / 4)
{
    std::memcpy(bitmap_.data(), bitmap.data(), bitmap.size());
    info_ = reinterpret_cast<const BITMAPINFO*>(bitmap_.data());
    bits_ = reinterpret_cast<const char*>(bitmap_.data()) + bitsOffset;
}

int Picture::height() const { return std::abs(info_->bmiHeader.biHeight); }

void Picture::draw(HDC dc, int x, int y, int dpi) const
{
    // Whole device pixels, rounded once for the whole picture.
    const int width = MulDiv(this->width(), dpi, 96);
    const int height = MulDiv(this->height(), dpi, 96);
    const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, x, y, width, height, 0, 0, this->width(), this->height(), bits_, info_, DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
}

WindowPictures::WindowPictures(const FormDesc& form)
{
    for (const ControlDesc& control : form.controls)
        if (const std::string_view name = pictureOf(control); !name.empty() && !pictures_.contains(name))
            pictures_.emplace(name, Picture::decode(name));
}

const Picture* WindowPictures::named(std::string_view name) const
{
    const auto found = pictures_.find(name);
    return found == pictures_.end() ? nullptr : found->second.get();
}

HICON programIcon(bool big, int dpi)
{
    const int size = GetSystemMetricsForDpi(big ? SM_CXICON : SM_CXSMICON, UINT(dpi));
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MainWindowIcon", IMAGE_ICON, size, size, LR_SHARED));
}

} // namespace korvello::win32
