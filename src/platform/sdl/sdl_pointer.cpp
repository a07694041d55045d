// Clicks in the SDL window as points of the picture.
#include "platform/sdl/sdl_pointer.h"

#include <SDL.h>

#include "platform/image_layout.h"
#include "platform/sdl/sdl_picture.h"

bool pointInPicture(int areaWidth, int areaHeight, int windowX, int windowY, int& x, int& y)
{
    PictureRect shown = pictureRect(areaWidth, areaHeight);
    if (shown.w <= 0 || shown.h <= 0 || windowX < shown.x || windowY < shown.y || windowX >= shown.x + shown.w
        || windowY >= shown.y + shown.h)
        return false;
    x = (windowX - shown.x) * SCREEN_WIDTH / shown.w;
    y = (windowY - shown.y) * SCREEN_HEIGHT / shown.h;
    return true;
}

bool pointInWindow(SDL_Window* window, int windowX, int windowY, int& x, int& y)
{
    if (!window)
        return false;
    // Clicks come in the window's own units, in which the picture has the same shape.
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return pointInPicture(width, height, windowX, windowY, x, y);
}
