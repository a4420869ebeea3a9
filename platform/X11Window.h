#pragma once
// What Qt does not tell or set on X11: the window manager's frame before the
// window is first mapped, and leaving a window out of the taskbar.

#include <QMargins>

class QWidget;

namespace korvello::platform::x11 {

// The frame the window manager will put round `window`, asked for before the
// window is mapped (_NET_REQUEST_FRAME_EXTENTS). No margins without X11 or
// without a window manager, or when it does not answer within a short wait.
// In logical pixels, as Qt places windows.
QMargins requestFrameExtents(QWidget* window);

// _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER, written before the first map;
// Qt keeps them when it maps the window. Nothing without X11.
void skipTaskbar(QWidget* window);

} // namespace korvello::platform::x11
