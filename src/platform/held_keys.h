#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/scan_codes.h"

// The ten keys the game reads, in the order of their names: up down left right
// enter esc space y n s.
constexpr int GAME_KEY_COUNT = 10;
// One bit a game key, by that order.
using GameKeySet = uint16_t;

// The game key a PC scan code stands for; -1 for any other code.
int gameKeyOf(int pcCode);
// The game keys one PC key gives as the keyboard has always been read.
GameKeySet gameKeysOfPcKey(int pcCode);

// A pad's buttons by their place on a standard pad, numbered as SDL numbers them.
namespace pad
{
constexpr int A = 0;
constexpr int B = 1;
constexpr int X = 2;
constexpr int Y = 3;
constexpr int BACK = 4;
constexpr int GUIDE = 5;
constexpr int START = 6;
constexpr int LEFT_STICK = 7;
constexpr int RIGHT_STICK = 8;
constexpr int LEFT_SHOULDER = 9;
constexpr int RIGHT_SHOULDER = 10;
constexpr int DPAD_UP = 11;
constexpr int DPAD_DOWN = 12;
constexpr int DPAD_LEFT = 13;
constexpr int DPAD_RIGHT = 14;
} // namespace pad
constexpr int PAD_BUTTON_COUNT = 21;

struct PadDefault {
    int gameKey;
    int button;
};

// A and B answer a yes/no question as well as confirming and leaving.
constexpr PadDefault PAD_DEFAULTS[] = {
    { 0, pad::DPAD_UP },
    { 1, pad::DPAD_DOWN },
    { 2, pad::DPAD_LEFT },
    { 3, pad::DPAD_RIGHT },
    { 4, pad::A },
    { 4, pad::START },
    { 5, pad::B },
    { 5, pad::BACK },
    { 7, pad::A },
    { 8, pad::B },
};

// The game keys a pad button gives by default.
GameKeySet padDefaultKeys(int button);

// Which of the game's keys are down, from whatever inputs a backend has: keys in
// its own numbering below KEY_SLOTS, pads by an id of its own. A pad's left stick
// acts as the arrows.
class HeldKeys
{
public:
    static constexpr int KEY_SLOTS = 512;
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
    // The game asking: also notes which keys it is listening for.
    bool poll(int pcCode);
    void countRetrace() { ++retraces_; }

private:
    struct Pad {
        int id = 0;
        std::array<GameKeySet, PAD_BUTTON_COUNT> buttons {}; // what each held button gives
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
