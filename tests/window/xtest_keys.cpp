/*
 * Holds one connection to the X server and turns PC scan codes into key events that the server
 * handles like typed ones. The connection is kept just when the XTest extension answers, so a null
 * display_ means there is nothing to drive, and send then returns without doing anything.
 */
#include "xtest_keys.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace
{

// The X key of a PC scan code the automatic player or a probe uses.
KeySym symOf(int scanCode)
{
    switch (scanCode) {
    case 75:
        return XK_Left;
    case 77:
        return XK_Right;
    case 80:
        return XK_Down;
    case 72:
        return XK_Up;
    case 28:
        return XK_Return;
    case 57:
        return XK_space;
    case 1:
        return XK_Escape;
    case 21:
        return XK_y;
    case 59:
        return XK_F1;
    case 30:
        return XK_a;
    default:
        return NoSymbol;
    }
}

} // namespace

XTestKeys::XTestKeys()
{
    Display* x = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (x && XTestQueryExtension(x, &event, &error, &major, &minor))
        display_ = x;
    else if (x)
        XCloseDisplay(x);
}

XTestKeys::~XTestKeys()
{
    if (display_)
        XCloseDisplay(static_cast<Display*>(display_));
}

void XTestKeys::send(int scanCode, bool down, unsigned long delayMs)
{
    Display* x = static_cast<Display*>(display_);
    KeySym sym = symOf(scanCode);
    // A scan code missing from symOf is dropped silently, so a new key needs a case there first.
    if (!x || sym == NoSymbol)
        return;
    XTestFakeKeyEvent(x, XKeysymToKeycode(x, sym), down ? True : False, delayMs);
    // Xlib buffers requests; without the flush the event could stay in this process until a later
    // call.
    XFlush(x);
}
