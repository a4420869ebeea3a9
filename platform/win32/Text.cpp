/*
 * Converts text between UTF-8 and UTF-16, each way measuring first, then filling a string of that
 * size.
 */
#include "platform/win32/Text.h"

#include <windows.h>

namespace korvello::win32 {

std::wstring wide(std::string_view utf8)
{
    // The conversion call fails on a zero length.
    if (utf8.empty())
        return {};
    // A view need not end in a null, so its length is passed and no terminator is counted.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring text(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), length);
    return text;
}

std::string utf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    // Sized in bytes, not characters: U+20AC is one UTF-16 unit but three bytes.
    std::string result(length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), length, nullptr, nullptr);
    return result;
}

} // namespace korvello::win32
