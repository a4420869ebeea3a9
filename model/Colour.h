#pragma once
// A colour value as the descriptions write it: &H00BBGGRR& for a fixed
// colour, or the top bit set and the low byte indexing the desktop's colour
// scheme, looked up whenever the control paints.

#include <cstdint>

namespace korvello {

struct Colour {
    std::uint32_t value;

    constexpr bool isSystem() const { return (value & 0x80000000u) != 0; }
    constexpr int systemIndex() const { return static_cast<int>(value & 0xFFu); }
    constexpr int red() const { return static_cast<int>(value & 0xFFu); }
    constexpr int green() const { return static_cast<int>((value >> 8) & 0xFFu); }
    constexpr int blue() const { return static_cast<int>((value >> 16) & 0xFFu); }
    constexpr bool operator==(const Colour&) const = default;
};

// The entries of the desktop's colour scheme that the windows use.
enum class SystemColour { WindowBackground = 5, WindowText = 8, ButtonFace = 15, ButtonText = 18 };

inline constexpr Colour kWhite{0x00FFFFFFu};
inline constexpr Colour kDarkRed{0x00000080u};
inline constexpr Colour kBlack{0x00000000u};
inline constexpr Colour kLightGrey{0x00C0C0C0u};
inline constexpr Colour kWindowBackground{0x80000005u};
inline constexpr Colour kWindowText{0x80000008u};
inline constexpr Colour kButtonFace{0x8000000Fu};
inline constexpr Colour kButtonText{0x80000012u};

} // namespace korvello
