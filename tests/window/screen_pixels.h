#pragma once
#include <cstdint>

// Reads what the X server shows; X's own headers stay in screen_pixels.cpp,
// whose names would clash with the game's.
class ScreenPixels
{
public:
    ScreenPixels();
    ~ScreenPixels();
    ScreenPixels(const ScreenPixels&) = delete;
    ScreenPixels& operator=(const ScreenPixels&) = delete;

    bool ready() const { return display_ != nullptr; }
    // The colour at the middle of the screen, 0xRRGGBB.
    uint32_t centre() const;

private:
    void* display_ = nullptr;
};
