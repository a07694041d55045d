#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/image_layout.h"
#include "platform/image_view.h"
#include "platform/mapped_keys.h"
#include "platform/random.h"
#include "platform/scan_codes.h"

enum class PutMode { TRANSPARENT, OPAQUE };

class DisplayServices;

// The key that opens the setup screen over any other.
constexpr int SETUP_KEY = scan::F1;

// Sees every answer the game gets from outside, in order: a recorder keeps them,
// a replayer puts its own in their place.
class InputTap
{
public:
    virtual ~InputTap() = default;
    virtual bool keyAnswer(int scanCode, bool backendAnswer) = 0;
    virtual double clockAnswer(double backendSeconds) = 0;
    // A click (its place in the picture) or none, and a typed letter or 0.
    virtual bool clickAnswer(bool backendClicked, int& x, int& y) = 0;
    virtual char letterAnswer(char backendLetter) = 0;
    virtual int pressAnswer(int backendInput) = 0;
    // Once a frame, after the retrace and before the after-retrace hook.
    virtual void frameShown(const DisplayServices& shown) = 0;
};

using Page = std::array<uint8_t, PAGE_SIZE>;
// The colour each palette entry shows, 0xRRGGBB over the full 0..255 range.
using ShownColours = std::array<uint32_t, PALETTE_SIZE>;

// Everything the game draws, reads keys and keeps time through. The pages, blits,
// palette, text cells, screenshots and random numbers are the same for every
// backend; a backend only decides how a frame reaches a person, where keys come
// from and what the clock is.
class DisplayServices
{
public:
    virtual ~DisplayServices() = default;

    virtual void openScreen(int32_t screenFlags) = 0;
    virtual void hidePointer() = 0;
    virtual void waitRetrace() = 0;
    virtual void lockScreen() { }
    virtual void unlockScreen() { }
    bool keyDown(int scanCode)
    {
        bool answer = readKey(scanCode);
        return tap_ ? tap_->keyAnswer(scanCode, answer) : answer;
    }
    // F1, asked between every two frames: unlike a key's poll it takes no time on
    // the runner's clock, so that asking changes no run; recorded as F1's answer.
    bool setupKeyDown()
    {
        bool answer = readSetupKey();
        return tap_ ? tap_->keyAnswer(SETUP_KEY, answer) : answer;
    }
    double timerSeconds()
    {
        double seconds = readClock();
        return tap_ ? tap_->clockAnswer(seconds) : seconds;
    }
    virtual void sleepMs(int ms) = 0;
    // The player's choice of inputs for one of the game's ten keys ("left",
    // "enter", ...), as a line of the settings file gives it; the error, or empty
    // when taken. Backends without keys of their own take every line unread.
    virtual std::string bindKeys(std::string_view /*gameKey*/, std::string_view /*inputs*/) { return {}; }
    // The key map of a backend that reads keys of its own, for setup to show and
    // change; null for none (the runner's keys are the game's own).
    virtual MappedKeys* playerKeys() { return nullptr; }
    // The window's icon, drawn in the palette as it stands; only a window has one.
    virtual void setIcon(ImageView /*image*/) { }
    // The picture over the whole screen, or back in its window; false where the
    // backend has no full screen.
    virtual bool toggleFullScreen() { return false; }
    // The mouse pointer, for the screens that take clicks.
    virtual void showPointer() { }
    // The last click not yet taken, in picture coordinates (0..319, 0..199); false
    // when there is none. Backends without a pointer never have one.
    bool takePointerClick(int& x, int& y)
    {
        bool clicked = readPointerClick(x, y) && x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
        return tap_ ? tap_->clickAnswer(clicked, x, y) : clicked;
    }
    // The last letter or digit typed and not yet taken, in capitals; 0 when none.
    char takeTypedLetter()
    {
        char letter = readTypedLetter();
        return tap_ ? tap_->letterAnswer(letter) : letter;
    }

    void setPages(int work, int visible);
    void clearPage();
    void copyPage();
    void putImage(float x, float y, ImageView image, PutMode mode);
    // Writes the rectangle as an image into the buffer; false (nothing written)
    // when the rectangle is not wholly on the page or the buffer is too small.
    bool getImage(int x1, int y1, int x2, int y2, std::span<uint8_t> buffer) const;
    void setPaletteEntry(int index, int32_t value);
    int32_t paletteEntry(int index) const;
    // The colour a palette entry shows, 0xRRGGBB over the full 0..255 range.
    uint32_t shownColour(int index) const;
    ShownColours shownColours() const;
    void printAt(int row, int column, std::string_view text);
    void saveScreenBmp(const std::string& name) const;
    double randomUnit() { return random_.unit(); }
    void seedRandom(double seconds) { random_.seed(seconds); }
    // The generator as it stands, to carry a game's random sequence elsewhere.
    const Random& randomGenerator() const { return random_; }
    Random& randomGenerator() { return random_; }
    void setRandomGenerator(const Random& random) { random_ = random; }
    // Called at the end of every retrace, once the new picture is showing: a
    // trace, or an automatic player deciding the keys of the next frame.
    void setAfterRetrace(std::function<void(DisplayServices&)> hook) { afterRetrace_ = std::move(hook); }
    // Also at the end of every retrace, after that: where a screen over every
    // other (the setup) opens. Not called again while it runs, though it shows
    // frames of its own.
    void setBetweenFrames(std::function<void()> hook) { betweenFrames_ = std::move(hook); }
    // A recorder or replayer between the backend and the game; null for none.
    void setInputTap(InputTap* tap) { tap_ = tap; }
    InputTap* inputTap() const { return tap_; }
    const std::function<void()>& betweenFrames() const { return betweenFrames_; }
    // Rows of the picture that show this machine's own things (a folder, the
    // names of its keys): left out of the picture's fingerprints, so that a
    // recording replays anywhere. top > bottom for none.
    void setLocalRows(int top, int bottom)
    {
        localTop_ = top;
        localBottom_ = bottom;
    }
    int localTop() const { return localTop_; }
    int localBottom() const { return localBottom_; }
    // The key or pad button pressed since the last ask, to give a game key
    // (a USB position, or PRESSED_PAD + a pad button); 0 when none.
    int takePressedInput()
    {
        int input = readPressedInput();
        return tap_ ? tap_->pressAnswer(input) : input;
    }

protected:
    virtual bool readKey(int scanCode) = 0;
    virtual bool readSetupKey() { return readKey(SETUP_KEY); }
    virtual double readClock() = 0;
    virtual bool readPointerClick(int& /*x*/, int& /*y*/) { return false; }
    virtual char readTypedLetter() { return 0; }
    virtual int readPressedInput() { return playerKeys() ? playerKeys()->takePressed() : 0; }
    void afterRetrace()
    {
        if (tap_)
            tap_->frameShown(*this);
        if (afterRetrace_)
            afterRetrace_(*this);
        if (betweenFrames_ && !betweenFramesRunning_) {
            betweenFramesRunning_ = true;
            struct Done {
                bool& running;
                ~Done() { running = false; }
            } done { betweenFramesRunning_ };
            betweenFrames_();
        }
    }

public:
    Page& workPage() { return pages_[work_]; }
    const Page& workPage() const { return pages_[work_]; }
    const Page& visiblePage() const { return pages_[visible_]; }

private:
    std::array<Page, 2> pages_ {};
    std::array<int32_t, PALETTE_SIZE> palette_ {};
    int work_ = 1;
    int visible_ = 0;
    Random random_;
    std::function<void(DisplayServices&)> afterRetrace_;
    std::function<void()> betweenFrames_;
    bool betweenFramesRunning_ = false;
    InputTap* tap_ = nullptr;
    int localTop_ = 1;
    int localBottom_ = 0;
};

// The one display of the running program.
DisplayServices& display();
void installDisplay(DisplayServices* services);
