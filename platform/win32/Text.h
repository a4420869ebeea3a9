#pragma once
// The descriptions write texts in UTF-8; Win32's wide functions take UTF-16.

#include <string>
#include <string_view>

namespace korvello::win32 {

std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view text);

} // namespace korvello::win32
