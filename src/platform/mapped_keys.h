#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/held_keys.h"
#include "platform/key_map.h"

// Which of the game's keys are down, fed by keyboard positions (USB codes) and
// pad buttons through the player's key map: the window's and the page's inputs.
class MappedKeys
{
public:
    static constexpr int64_t LISTENING_RETRACES = HeldKeys::LISTENING_RETRACES;
    static constexpr int STICK_DEAD_ZONE = HeldKeys::STICK_DEAD_ZONE;

    explicit MappedKeys(KeyNameLookup keyNamed, KeyNamer nameOfKey = nullptr)
        : map_(keyNamed, nameOfKey)
    {
    }

    void press(int usb);
    void release(int usb);
    // This press belongs to the backend (the window's Alt+Enter): the game must
    // not see the key until it has gone up and come down again.
    void holdBack(int usb) { heldBack_ = usb; }
    // Pads by an id of the backend's; axis 0 is the left stick across, 1 down.
    void pressButton(int pad, int button)
    {
        if (button >= 0 && button < PAD_BUTTON_COUNT)
            pressed_ = PRESSED_PAD + button;
        held_.pressButton(pad, button, map_.keysOfButton(button));
    }
    void releaseButton(int pad, int button) { held_.releaseButton(pad, button); }
    void moveStick(int pad, int axis, int value) { held_.moveStick(pad, axis, value); }
    void forgetPad(int pad) { held_.forgetPad(pad); }
    void releaseAll()
    {
        held_.releaseAll();
        heldBack_ = 0;
    }
    bool down(int pcCode) const { return held_.down(pcCode); }
    bool poll(int pcCode) { return held_.poll(pcCode); }
    bool padChordHeld() const { return held_.padChordHeld(); }
    void countRetrace() { held_.countRetrace(); }
    std::string bind(std::string_view gameKey, std::string_view inputs) { return map_.bind(gameKey, inputs); }
    // The key or button pressed last since the last ask, for setup to give a game key.
    int takePressed()
    {
        int pressed = pressed_;
        pressed_ = 0;
        return pressed;
    }
    KeyMap& map() { return map_; }
    const KeyMap& map() const { return map_; }

private:
    KeyMap map_;
    HeldKeys held_;
    int heldBack_ = 0;
    int pressed_ = 0;
};
