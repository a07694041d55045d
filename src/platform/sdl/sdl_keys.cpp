// SDL's keys held and released, as the game's keys.
#include "platform/sdl/sdl_keys.h"

void SdlKeys::press(int sdlScancode)
{
    if (sdlScancode == heldBack_ || sdlScancode < 0 || sdlScancode >= SDL_KEY_COUNT)
        return;
    held_.press(sdlScancode, pcScanCode(sdlScancode), map_.keysOfKey(sdlScancode));
}

void SdlKeys::release(int sdlScancode)
{
    if (sdlScancode == heldBack_) {
        heldBack_ = 0;
        return;
    }
    if (sdlScancode < 0 || sdlScancode >= SDL_KEY_COUNT)
        return;
    held_.release(sdlScancode, pcScanCode(sdlScancode));
}
