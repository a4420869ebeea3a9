"""A window manager that answers a window's request for its frame late.

It frames every window that wants a frame (a 24-pixel title bar, 4-pixel
edges) and tells the frame in _NET_FRAME_EXTENTS when it maps the window,
but answers _NET_REQUEST_FRAME_EXTENTS, the question a program asks before
its first map, only after DELAY_MS milliseconds: a manager slow on a loaded
machine. Windows that ask for no decorations (_MOTIF_WM_HINTS) get no frame.

    slow_manager.py DELAY_MS

Ready once the root window names its check window, as EWMH managers do
(_NET_SUPPORTING_WM_CHECK, whose _NET_WM_NAME is "Slow"). It writes each
framed window's outer place on the screen as it maps it and as it moves it
afterwards, one line each: "map WINDOW X Y", "move WINDOW X Y".
"""
import select
import sys
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event

LEFT, RIGHT, TOP, BOTTOM = 4, 4, 24, 4

delay = int(sys.argv[1]) / 1000
d = display.Display()
root = d.screen().root
atom = d.intern_atom
extents_atom = atom("_NET_FRAME_EXTENTS")
request_atom = atom("_NET_REQUEST_FRAME_EXTENTS")
motif_atom = atom("_MOTIF_WM_HINTS")
cardinal, window_type = Xatom.CARDINAL, Xatom.WINDOW

root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
check = root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent)
check.change_property(atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, b"Slow")
check.change_property(atom("_NET_SUPPORTING_WM_CHECK"), window_type, 32, [check.id])
root.change_property(atom("_NET_SUPPORTED"), Xatom.ATOM, 32, [request_atom, extents_atom])
root.change_property(atom("_NET_SUPPORTING_WM_CHECK"), window_type, 32, [check.id])
d.sync()

frames = {}  # client id: frame window
answers = []  # (when, client window) a late answer is due


def decorated(window):
    hints = window.get_full_property(motif_atom, X.AnyPropertyType)
    # flags bit 1: the decorations field counts; 0 there: none.
    return not (hints and len(hints.value) >= 3 and hints.value[0] & 2 and hints.value[2] == 0)


def margins(window):
    return (LEFT, RIGHT, TOP, BOTTOM) if decorated(window) else (0, 0, 0, 0)


def tell_extents(window):
    window.change_property(extents_atom, cardinal, 32, list(margins(window)))


def static_gravity(window):
    hints = window.get_wm_normal_hints()
    return bool(hints and hints.flags & 512 and hints.win_gravity == X.StaticGravity)


def frame_origin(window, x, y):
    left, _, top, _ = margins(window)
    # North-west gravity keeps the outer corner where the client asked for
    # its own; static gravity keeps the client itself there.
    return (x - left, y - top) if static_gravity(window) else (x, y)


def notify_place(window, frame):
    left, _, top, _ = margins(window)
    g = frame.get_geometry()
    size = window.get_geometry()
    window.send_event(event.ConfigureNotify(window=window, event=window, x=g.x + left, y=g.y + top,
                                            width=size.width, height=size.height, border_width=0,
                                            above_sibling=X.NONE, override=False))


def manage(window):
    g = window.get_geometry()
    left, right, top, bottom = margins(window)
    x, y = frame_origin(window, g.x, g.y)
    frame = root.create_window(x, y, g.width + left + right, g.height + top + bottom, 0, X.CopyFromParent,
                               event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    frames[window.id] = frame
    window.change_save_set(X.SetModeInsert)
    window.reparent(frame, left, top)
    tell_extents(window)
    window.map()
    frame.map()
    print("map", window.id, x, y, flush=True)
    notify_place(window, frame)


def configure(e):
    window = e.window
    frame = frames.get(window.id)
    if frame is None:
        values = {k: getattr(e, k) for k in ("x", "y", "width", "height") if e.value_mask & {"x": 1, "y": 2, "width": 4, "height": 8}[k]}
        window.configure(**values)
        return
    left, right, top, bottom = margins(window)
    g = frame.get_geometry()
    size = window.get_geometry()
    width = e.width if e.value_mask & 4 else size.width
    height = e.height if e.value_mask & 8 else size.height
    x, y = frame_origin(window, e.x, e.y) if e.value_mask & 3 == 3 else (g.x, g.y)
    frame.configure(x=x, y=y, width=width + left + right, height=height + top + bottom)
    window.configure(width=width, height=height)
    if (x, y) != (g.x, g.y):
        print("move", window.id, x, y, flush=True)
    notify_place(window, frame)


def forget(window_id, destroyed):
    frame = frames.pop(window_id, None)
    if frame is not None:
        frame.destroy()


while True:
    now = time.monotonic()
    for due in [a for a in answers if a[0] <= now]:
        answers.remove(due)
        try:
            tell_extents(due[1])
        except Exception:
            pass
    d.flush()
    timeout = max(0.0, min(a[0] for a in answers) - now) if answers else None
    if not d.pending_events():
        select.select([d.fileno()], [], [], timeout)
    while d.pending_events():
        e = d.next_event()
        try:
            if e.type == X.MapRequest:
                if e.window.id in frames:
                    e.window.map()
                    frames[e.window.id].map()
                    g = frames[e.window.id].get_geometry()
                    print("map", e.window.id, g.x, g.y, flush=True)
                else:
                    manage(e.window)
            elif e.type == X.ConfigureRequest:
                configure(e)
            elif e.type == X.ClientMessage and e.client_type == request_atom:
                answers.append((time.monotonic() + delay, e.window))
            elif e.type == X.UnmapNotify and e.window.id in frames and e.event.id == frames[e.window.id].id:
                frames[e.window.id].unmap()
            elif e.type == X.DestroyNotify:
                forget(e.window.id, True)
        except Exception as error:  # a window gone between two requests
            print("slow_manager:", error, file=sys.stderr)
