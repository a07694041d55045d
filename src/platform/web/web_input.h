#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/mapped_keys.h"
#include "platform/pointer_inbox.h"

// The page's keyboard, pads and clicks on the canvas, through emscripten's HTML5
// API, as the window reads its own.
class WebInput
{
public:
    WebInput();
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Reads the pads; the browser only tells of their state when asked.
    void samplePads();
    bool poll(int pcCode) { return keys_.poll(pcCode); }
    std::string bind(std::string_view gameKey, std::string_view inputs)
    {
        return keys_.bind(gameKey, inputs);
    }
    void countRetrace() { keys_.countRetrace(); }
    PointerInbox& pointer() { return pointer_; }
    MappedKeys& keys() { return keys_; }

    // Called by the page's events.
    void keyDown(const char* code, const char* key, bool repeat);
    void keyUp(const char* code);
    void click(double x, double y, double width, double height);
    void focusLost() { keys_.releaseAll(); }

private:
    static constexpr int PADS = 4;

    MappedKeys keys_ { keyPositionNamed }; // the positions the page knows
    std::array<std::array<bool, STANDARD_PAD_BUTTONS>, PADS> padButtons_ {};
    std::array<bool, PADS> padConnected_ {};
    PointerInbox pointer_;
};
