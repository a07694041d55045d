#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/game_keys.h"
#include "platform/key_positions.h"
#include "platform/pad_buttons.h"
#include "platform/scan_codes.h"

// Which of the game's keys are down, from whatever inputs a backend has: keys by
// their position (USB code), pads by an id of its own. A pad's left stick acts as
// the arrows.
class HeldKeys
{
public:
    static constexpr int KEY_SLOTS = USB_KEY_CODES;
    // An input that gives several game keys (a pad's A is Enter and Y) gives,
    // when pressed, only those the game asked about since this many retraces
    // ago, if any: a question opened on Esc that closes on N is not closed by
    // the press that opened it.
    static constexpr int64_t LISTENING_RETRACES = 2;
    // How far the stick must lean, of 32767, to count.
    static constexpr int STICK_DEAD_ZONE = 8000;

    // `keys` is what the input gives; a repeat of a held key changes nothing.
    void press(int slot, int pcCode, GameKeySet keys);
    void release(int slot, int pcCode);
    void pressButton(int pad, int button, GameKeySet keys);
    void releaseButton(int pad, int button);
    // Axis 0 is the left stick across, 1 down, from -32768 to 32767.
    void moveStick(int pad, int axis, int value);
    void forgetPad(int pad);
    // Focus went elsewhere, so we will never hear these keys come up.
    void releaseAll();
    bool down(int pcCode) const;
    // Back and Start held together on one pad: the window's setup key. Once the
    // second joins the first, neither gives its own keys until it is let go.
    bool padChordHeld() const;
    // The game asking: also notes which keys it is listening for.
    bool poll(int pcCode);
    void countRetrace() { ++retraces_; }

private:
    struct Pad {
        int id = 0;
        std::array<GameKeySet, PAD_BUTTON_COUNT> buttons {}; // what each held button gives
        uint32_t pressed = 0; // a bit a held button, whatever it gives
        GameKeySet stick = 0;
        std::array<int, 2> axes {};
    };

    Pad& padOf(int id);
    GameKeySet listenedPart(GameKeySet keys) const;
    void hold(GameKeySet keys, int change);

    std::array<bool, scan::COUNT> down_ {}; // every PC key, for codes beyond the ten
    std::array<GameKeySet, KEY_SLOTS> keys_ {}; // what each held key gives
    std::vector<Pad> pads_;
    std::array<int, GAME_KEY_COUNT> holders_ {}; // inputs holding each game key down
    int64_t retraces_ = 1;
    std::array<int64_t, GAME_KEY_COUNT> lastPoll_ {}; // the retrace of the last poll; 0 never
};
