// Full screen on an X server without a window manager.
#include "platform/sdl/sdl_bare_x.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace
{

// libX11 is reached through SDL's own loading of it, so the game needs no
// link to it and runs on Wayland alone.
struct Xlib {
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using GetWindowProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
        unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    using MoveResizeWindow = int (*)(Display*, Window, int, int, unsigned, unsigned);
    using Flush = int (*)(Display*);

    void* library = SDL_LoadObject("libX11.so.6");
    InternAtom internAtom = reinterpret_cast<InternAtom>(find("XInternAtom"));
    GetWindowProperty getWindowProperty = reinterpret_cast<GetWindowProperty>(find("XGetWindowProperty"));
    Free free = reinterpret_cast<Free>(find("XFree"));
    MoveResizeWindow moveResizeWindow = reinterpret_cast<MoveResizeWindow>(find("XMoveResizeWindow"));
    Flush flush = reinterpret_cast<Flush>(find("XFlush"));

    ~Xlib()
    {
        if (library)
            SDL_UnloadObject(library);
    }
    void* find(const char* name) const { return library ? SDL_LoadFunction(library, name) : nullptr; }
    bool ready() const { return internAtom && getWindowProperty && free && moveResizeWindow && flush; }
};

// A window manager that follows the desktop standards names its own window on
// the root window.
bool managed(const Xlib& x, Display* display)
{
    Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    int status = x.getWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
        &type, &format, &items, &after, &value);
    if (value)
        x.free(value);
    return status == Success && items > 0;
}

} // namespace

void fitWindowWithoutManager(SDL_Window* window, int x, int y, int w, int h)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Xlib xlib;
    Display* display = info.info.x11.display;
    if (!xlib.ready() || managed(xlib, display))
        return;
    SDL_Rect to { x, y, w, h };
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (full && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &to) != 0)
        return;
    xlib.moveResizeWindow(display, info.info.x11.window, to.x, to.y, unsigned(to.w), unsigned(to.h));
    xlib.flush(display);
}
