#!/usr/bin/python3
"""Close an X window the way a user does with its close box.

The window manager does not destroy the window: it sends the program a
WM_DELETE_WINDOW message and lets it decide. Without a window manager (Xvfb)
we send that message ourselves. Usage: close_window.py WINDOW_ID
"""
import sys

from Xlib import X, display, error, protocol


def main():
    if len(sys.argv) != 2:
        print("usage: close_window.py WINDOW_ID", file=sys.stderr)
        return 2
    try:
        screen = display.Display()
        window = screen.create_resource_object("window", int(sys.argv[1], 0))
        wm_protocols = screen.intern_atom("WM_PROTOCOLS")
        wm_delete = screen.intern_atom("WM_DELETE_WINDOW")
        if wm_delete not in (window.get_wm_protocols() or []):
            print("close_window: the window does not take WM_DELETE_WINDOW", file=sys.stderr)
            return 1
        message = protocol.event.ClientMessage(
            window=window, client_type=wm_protocols, data=(32, [wm_delete, X.CurrentTime, 0, 0, 0])
        )
        window.send_event(message, event_mask=X.NoEventMask)
        screen.sync()
    except (error.DisplayError, error.XError, ValueError) as problem:
        print(f"close_window: {problem}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
