#pragma once
// Windows' virtual keys as the core knows them (model/ControlInput.h).

#include "model/ControlInput.h"

#include <windows.h>

namespace korvello::win32 {

// `lParam` as WM_KEYDOWN and WM_KEYUP give it: its bit 24 tells the
// keypad's Enter from the main Return, both VK_RETURN.
inline Key keyOf(WPARAM virtualKey, LPARAM lParam)
{
    switch (virtualKey) {
    case VK_SPACE: return Key::Space;
    case VK_RETURN: return (lParam & (1 << 24)) ? Key::Enter : Key::Return;
    case VK_TAB: return Key::Tab;
    case VK_LEFT: return Key::Left;
    case VK_RIGHT: return Key::Right;
    case VK_UP: return Key::Up;
    case VK_DOWN: return Key::Down;
    case VK_ESCAPE: return Key::Escape;
    default: return Key::Other;
    }
}

} // namespace korvello::win32
