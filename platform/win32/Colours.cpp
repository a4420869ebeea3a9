/*
 * Turns the desktop's system colours into the model's colour types. Each call asks GetSysColor()
 * again and keeps nothing, so a changed theme shows at the next painting.
 */
#include "platform/win32/Colours.h"

namespace korvello::win32 {

namespace {

// A COLORREF holds red in its lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
Rgb fromColorRef(COLORREF colour) { return {GetRValue(colour), GetGValue(colour), GetBValue(colour)}; }

} // namespace

Scheme currentScheme()
{
    return {.windowBackground = fromColorRef(GetSysColor(COLOR_WINDOW)),
            .windowText = fromColorRef(GetSysColor(COLOR_WINDOWTEXT)),
            .buttonFace = fromColorRef(GetSysColor(COLOR_BTNFACE)),
            .buttonText = fromColorRef(GetSysColor(COLOR_BTNTEXT))};
}

Rgb highlight() { return fromColorRef(GetSysColor(COLOR_HIGHLIGHT)); }

EdgeColours edges()
{
    return {.dark = fromColorRef(GetSysColor(COLOR_3DSHADOW)),
            .light = fromColorRef(GetSysColor(COLOR_3DHIGHLIGHT)),
            .shadow = fromColorRef(GetSysColor(COLOR_3DDKSHADOW)),
            .midlight = fromColorRef(GetSysColor(COLOR_3DLIGHT)),
            .text = fromColorRef(GetSysColor(COLOR_WINDOWTEXT))};
}

} // namespace korvello::win32
