// Clicks and typed letters in the SDL window.
#include "platform/sdl/sdl_pointer.h"

#include <SDL.h>
#include <utility>

#include "platform/image_layout.h"
#include "platform/sdl/sdl_picture.h"

void SdlPointer::show()
{
    SDL_ShowCursor(SDL_ENABLE);
}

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

void SdlPointer::click(SDL_Window* window, int windowX, int windowY)
{
    if (!window)
        return;
    // Clicks come in the window's own units, in which the picture has the same shape.
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (pointInPicture(width, height, windowX, windowY, x_, y_))
        clicked_ = true;
}

void SdlPointer::type(int sdlKeycode)
{
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
        letter_ = char('A' + (sdlKeycode - SDLK_a));
    else if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
        letter_ = char('0' + (sdlKeycode - SDLK_0));
}

bool SdlPointer::takeClick(int& x, int& y)
{
    if (!std::exchange(clicked_, false))
        return false;
    x = x_, y = y_;
    return true;
}

char SdlPointer::takeLetter()
{
    return std::exchange(letter_, 0);
}
