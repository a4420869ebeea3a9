#pragma once
// What Qt does not tell or set on X11: the window manager's frame, before
// and after the window is mapped; leaving a window out of the taskbar;
// refusing maximize; the states a user gave a window through its manager;
// and a window destroyed by another X client. Every function does nothing,
// or answers "nothing", without X11.
//
// The managers' quirks, each met once here or in WindowPlacement:
// - kwin offers no _NET_REQUEST_FRAME_EXTENTS and sets the frame once it
//   manages the window: the window is placed as if frameless, asking for its
//   frame's corner there (north-west gravity, WindowPlacement::beforeShow),
//   and the frame goes to the core, which places it again by its client
//   (WindowPlacement::lateFrame, placeByClient).
// - fluxbox lists that request but never answers: the answer is awaited for
//   kFrameExtentsWait, then taken the kwin way. Asked for by its client
//   there, a window larger than the screen would be mapped with its title
//   bar above the screen: fluxbox pushes its far edges onto the screen first
//   (a 950x641 client on 800x600 was mapped with its frame at -152,-82).
//   kwin keeps the title bar on the screen itself.
// - fluxbox maximizes a fixed-size window on request: the window asks to be
//   normal again at once (WindowPlacement::refuseMaximize).
// - mutter, metacity and marco report a withdrawn window at its frame's
//   corner, a title bar higher: the client's place is kept at hide and put
//   back before the next map (WindowPlacement::beforeHide, beforeShow).
// - Every manager forgets the states a user gave a withdrawn window ("always
//   on top", "below"): they are kept and written back before the next map.
// - Managers that read only the Motif hints get resize and maximize offered
//   by Qt for a fixed-size window: refuseResize writes hints without them.
// - A manager that crashed leaves _NET_SUPPORTING_WM_CHECK on the root
//   window: the window it names is asked for too (no manager, no frame).

#include <QList>
#include <QMargins>
#include <QPoint>

#include <optional>

class QWidget;

namespace korvello::platform::x11 {

// The frame the window manager will put round `window`, asked for before the
// window is mapped (_NET_REQUEST_FRAME_EXTENTS). No margins without a window
// manager. Empty when the manager tells the frame only once it manages the
// window: then the `_NET_FRAME_EXTENTS` property change brings it (see
// frameExtentsChanged). In logical pixels, as Qt places windows.
std::optional<QMargins> requestFrameExtents(QWidget* window);
// The frame the manager has set on the window now; none when it set none.
QMargins frameExtents(QWidget* window);

// _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER, written before the first map;
// Qt keeps them when it maps the window.
void skipTaskbar(QWidget* window);

// Tells the window manager that `window` cannot be resized or maximized:
// Qt's Motif hints offer resizing even for a fixed-size window, and some
// managers read only those.
void refuseResize(QWidget* window);

// The states a user chose through the window manager ("always on top",
// "below", undecorated, on all desktops, ...), which the manager forgets
// when the window is hidden (withdrawn).
using WindowStates = QList<quint32>;
WindowStates userStates(QWidget* window);
// Written on the hidden window before it is mapped again; Qt adds its own.
void setUserStates(QWidget* window, const WindowStates& states);

// Where the client area stands on the screen now, as the X server says, and
// a request to the window manager to put it elsewhere; logical pixels.
QPoint clientOrigin(QWidget* window);
void moveClient(QWidget* window, QPoint origin);

// From now on the window manager reads a place asked for `window` as its
// client's (static gravity in its size hints), whatever gravity Qt wrote:
// for a window mapped asking for its frame's corner while the frame was
// unknown. Nothing else in the hints changes.
void placeByClient(QWidget* window);

// What an X event means for `window`.
bool frameExtentsChanged(const void* xcbEvent, QWidget* window);
bool destroyed(const void* xcbEvent, QWidget* window);

} // namespace korvello::platform::x11
