#pragma once
#include <array>
#include <cstdint>
#include <cstdio>

#include "platform/display_services.h"
#include "platform/mapped_keys.h"
#include "platform/pointer_inbox.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_picture.h"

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
    void sleepMs(int ms) override;
    std::string bindKeys(std::string_view gameKey, std::string_view inputs) override;
    MappedKeys* playerKeys() override { return &keys_; }
    void setIcon(ImageView image) override;
    void showPointer() override;
    bool toggleFullScreen() override;

protected:
    bool readKey(int scanCode) override;
    double readClock() override;
    bool readPointerClick(int& x, int& y) override { return pointer_.takeClick(x, y); }
    char readTypedLetter() override { return pointer_.takeLetter(); }

private:
    bool openWindow(bool fullScreen);
    void pumpEvents();
    void handleEvent(const SDL_Event& event);
    void handleKeyPress(int sdlScancode, bool alt, bool repeat);
    void handleWindowEvent(int windowEvent);
    void handlePadEvent(const SDL_Event& event);
    void waitWhileAway();
    void redrawIfStale();
    void logPresent();

    SDL_Window* window_ = nullptr;
    SdlPicture picture_;
    MappedKeys keys_ { sdlKeyNamed, sdlKeyName };
    PointerInbox pointer_;
    FramePacer pacer_;
    bool videoStarted_ = false;
    bool stale_ = false; // uncovered or resized since the last present
    ShownColours presented_ {}; // the colours of the picture last drawn
    int64_t lastPumpNs_ = 0;
    int pollsSinceRest_ = 0; // keyDown calls since the last retrace or sleep
    int64_t clockStartNs_ = 0;
    double clockStartSeconds_ = 0;
    int64_t awayNs_ = 0; // time spent waiting for the window to come back
    bool minimised_ = false;
    bool focused_ = true; // until told otherwise: a bare X server never says
    std::array<int, 4> windowed_ {}; // x, y, w, h out of full screen
    std::FILE* frameLog_ = nullptr;
};
