/*
 * Builds the set of desktop colours from the Windows system colours, each looked up by its index
 * and split into red, green and blue. Nothing is kept between calls, so a result holds the colours
 * of the moment it was asked for.
 */
#include "platform/win32/Colours.h"

namespace korvello::win32 {

namespace {

Rgb system(int index)
{
    const COLORREF colour = GetSysColor(index);
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

} // namespace

DesktopColours desktopColours()
{
    return {.scheme = {.windowBackground = system(COLOR_WINDOW),
                       .windowText = system(COLOR_WINDOWTEXT),
                       .buttonFace = system(COLOR_BTNFACE),
                       .buttonText = system(COLOR_BTNTEXT)},
            .highlight = system(COLOR_HIGHLIGHT),
            .edges = {.dark = system(COLOR_3DSHADOW),
                      .light = system(COLOR_3DHIGHLIGHT),
                      .shadow = system(COLOR_3DDKSHADOW),
                      .midlight = system(COLOR_3DLIGHT),
                      .text = system(COLOR_WINDOWTEXT)}};
}

} // namespace korvello::win32
