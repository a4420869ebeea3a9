#pragma once
// Windows' virtual keys as the core's controls know them. The keypad's Enter
// is VK_RETURN too; a control treats both alike.

#include "model/ControlInput.h"

#include <windows.h>

namespace korvello::win32 {

inline Key keyOf(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_SPACE: return Key::Space;
    case VK_RETURN: return Key::Return;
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
