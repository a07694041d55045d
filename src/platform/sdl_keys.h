#pragma once
#include <array>

#include "platform/scan_codes.h"

// The PC set-1 scan code of a key at this SDL (USB) position, as the keyboard
// handler of the old game saw it (E0-prefixed keys fold onto their base code);
// 0 for keys it never knew.
int pcScanCode(int sdlScancode);

// Which PC keys are down, fed by SDL key events.
class SdlKeys
{
public:
    void press(int sdlScancode);
    void release(int sdlScancode);
    // This press belongs to the window (Alt+Enter): the game must not see the
    // key until it has gone up and come down again.
    void holdBack(int sdlScancode) { heldBack_ = sdlScancode; }
    // Focus went elsewhere, so we will never hear these keys come up.
    void releaseAll();
    bool down(int pcCode) const;

private:
    std::array<bool, scan::COUNT> down_ {};
    int heldBack_ = 0;
};
