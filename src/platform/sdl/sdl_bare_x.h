#pragma once

struct SDL_Window;

// On an X server without a window manager nobody honours SDL's request for
// full screen, so the window keeps its size while SDL draws for the whole
// screen, and the picture comes out cropped; nor back out of it. There the
// window is moved and sized to its display in full screen, else to the place
// given; under a window manager, or away from X, nothing happens.
void fitWindowWithoutManager(SDL_Window* window, int x, int y, int w, int h);
