#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scan_codes.h"
#include "platform/sdl_key_map.h"

// The PC set-1 scan code of a key at this SDL (USB) position, as the keyboard
// handler of the old game saw it (E0-prefixed keys fold onto their base code);
// 0 for keys it never knew.
int pcScanCode(int sdlScancode);

// Which of the game's keys are down, fed by SDL's key and pad events through
// the player's key map. A pad's left stick acts as the arrows.
class SdlKeys
{
public:
    // An input that gives several game keys (a pad's A is Enter and Y) gives,
    // when pressed, only those the game asked about since this many retraces
    // ago, if any: a question opened on Esc that closes on N is not closed by
    // the press that opened it.
    static constexpr int64_t LISTENING_RETRACES = 2;
    // How far the stick must lean, of 32767, to count.
    static constexpr int STICK_DEAD_ZONE = 8000;

    void press(int sdlScancode);
    void release(int sdlScancode);
    // This press belongs to the window (Alt+Enter): the game must not see the
    // key until it has gone up and come down again.
    void holdBack(int sdlScancode) { heldBack_ = sdlScancode; }
    // Pads by SDL's instance id; axis 0 is the left stick across, 1 down.
    void pressButton(int pad, int button);
    void releaseButton(int pad, int button);
    void moveStick(int pad, int axis, int value);
    void forgetPad(int pad);
    // Focus went elsewhere, so we will never hear these keys come up.
    void releaseAll();
    bool down(int pcCode) const;
    // The game asking: also notes which keys it is listening for.
    bool poll(int pcCode);
    void countRetrace() { ++retraces_; }
    std::string bind(std::string_view gameKey, std::string_view inputs) { return map_.bind(gameKey, inputs); }

private:
    struct Pad {
        int id = 0;
        std::array<GameKeySet, PAD_BUTTON_COUNT> buttons {}; // what each held button gives
        GameKeySet stick = 0;
        std::array<int, 2> axes {};
    };

    Pad& pad(int id);
    GameKeySet listenedPart(GameKeySet keys) const;
    void hold(GameKeySet keys, int change);

    KeyMap map_;
    std::array<bool, scan::COUNT> down_ {}; // every PC key, for codes beyond the ten
    std::array<GameKeySet, SDL_KEY_COUNT> keys_ {}; // what each held key gives
    std::vector<Pad> pads_;
    std::array<int, GAME_KEY_COUNT> holders_ {}; // inputs holding each game key down
    int64_t retraces_ = 1;
    std::array<int64_t, GAME_KEY_COUNT> lastPoll_ {}; // the retrace of the last poll; 0 never
    int heldBack_ = 0;
};
