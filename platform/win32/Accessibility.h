#pragma once
// What a Windows screen reader learns of a window over MSAA: the window's
// client area answers WM_GETOBJECT with an IAccessible whose tree is the
// core's (model/AccessibleTree.h), read afresh from the live window at each
// call, so a client holding an object sees the window as it is now.

#include "model/Description.h"

#include <windows.h>

namespace korvello::win32 {

class Win32Window;

// The answer to WM_GETOBJECT on the window's top-level handle: the client
// area's object for OBJID_CLIENT, the desktop's own answer for any other.
LRESULT answerGetObject(Win32Window& window, WPARAM wParam, LPARAM lParam);
// The same on a control's own handle (where a screen reader looks first when
// the control takes the focus): the control's object in the window's tree.
LRESULT answerGetObject(Win32Window& window, const ControlDesc& control, HWND handle, WPARAM wParam, LPARAM lParam);

} // namespace korvello::win32
