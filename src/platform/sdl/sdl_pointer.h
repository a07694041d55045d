#pragma once

struct SDL_Window;

// A point of a window of this size as a point of the 320 x 200 picture shown in it
// (letterboxed at 4:3); false on the black bars around it.
bool pointInPicture(int areaWidth, int areaHeight, int windowX, int windowY, int& x, int& y);
// The same for the window itself, whose size SDL knows; false without one.
bool pointInWindow(SDL_Window* window, int windowX, int windowY, int& x, int& y);
