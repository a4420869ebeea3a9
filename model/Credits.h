#pragma once
// The author's name and addresses, spelt both by the pictures and by the
// welcome panel's texts. They are invented, under reserved example domains.

#include <string_view>

namespace korvello::credits {

inline constexpr std::string_view kAuthorName = "Jaro Vellinger";
// The address for sponsorship offers: the welcome panel's contact line and the
// sponsorship page's notice.
inline constexpr std::string_view kContactEmail = "sponsoring@example.com";
// The author's own address, on the splash picture only.
inline constexpr std::string_view kAuthorEmail = "jaro.vellinger@example.org";
// The author's web page. The pictures show it as it stands; the welcome panel
// adds the file name of the online lesson.
inline constexpr std::string_view kWebPageAddress = "http://www.example.net/vellinger/";
inline constexpr std::string_view kLessonPageFile = "lesson1.html";

} // namespace korvello::credits
