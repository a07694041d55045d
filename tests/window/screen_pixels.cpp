/*
 * Reads one pixel from the middle of the X root window, over a connection held for the object's
 * lifetime. Check ready before calling centre, which returns 0xFFFFFFFF, no possible colour, when
 * the grab fails.
 */
#include "screen_pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

ScreenPixels::ScreenPixels()
    : display_(XOpenDisplay(nullptr))
{
}

ScreenPixels::~ScreenPixels()
{
    if (display_)
        XCloseDisplay(static_cast<Display*>(display_));
}

uint32_t ScreenPixels::centre() const
{
    auto* x = static_cast<Display*>(display_);
    int screen = DefaultScreen(x);
    XImage* image = XGetImage(x, RootWindow(x, screen), DisplayWidth(x, screen) / 2,
        DisplayHeight(x, screen) / 2, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0xFFFFFFFF;
    uint32_t colour = uint32_t(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return colour;
}
