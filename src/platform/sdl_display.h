#pragma once
#include <cstdint>
#include <cstdio>

#include "platform/display_services.h"
#include "platform/sdl_clock.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_picture.h"
#include "platform/sdl_pointer.h"

union SDL_Event;

// The game in a real window: SDL2 for the window, the keys and presentation,
// our own clock for the 60 Hz beat.
class SdlDisplay final : public DisplayServices
{
public:
    SdlDisplay();
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    void openScreen(int32_t screenFlags) override;
    void hidePointer() override;
    void waitRetrace() override;
    bool keyDown(int scanCode) override;
    double timerSeconds() override;
    void sleepMs(int ms) override;
    void showPointer() override { pointer_.show(); }
    bool takePointerClick(int& x, int& y) override { return pointer_.takeClick(x, y); }
    char takeTypedLetter() override { return pointer_.takeLetter(); }

private:
    bool openWindow(bool fullScreen);
    void toggleFullScreen();
    void pumpEvents();
    void handleEvent(const SDL_Event& event);
    void handleKeyPress(int sdlScancode, bool alt, bool repeat);
    void redrawIfStale();
    void logPresent();

    SDL_Window* window_ = nullptr;
    SdlPicture picture_;
    SdlKeys keys_;
    SdlPointer pointer_;
    FramePacer pacer_;
    bool videoStarted_ = false;
    bool stale_ = false; // uncovered or resized since the last present
    ShownColours presented_ {}; // the colours of the picture last drawn
    int64_t lastPumpNs_ = 0;
    int pollsSinceRest_ = 0; // keyDown calls since the last retrace or sleep
    int64_t clockStartNs_ = 0;
    double clockStartSeconds_ = 0;
    std::FILE* frameLog_ = nullptr;
};
