#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/held_keys.h"

// The size of SDL's key numbering, checked against SDL's own.
constexpr int SDL_KEY_COUNT = HeldKeys::KEY_SLOTS;

// Which keyboard keys and pad buttons give which game keys. Starts as the
// keyboard has always been read plus the pad's defaults; the player's lines
// replace a game key's inputs one game key at a time.
class KeyMap
{
public:
    KeyMap();

    // Takes "Left, Keypad 4, pad:dpleft" for "left": the error naming the bad
    // part, or empty when taken. A refused line changes nothing.
    std::string bind(std::string_view gameKey, std::string_view inputs);

    GameKeySet keysOfKey(int sdlScancode) const;
    GameKeySet keysOfButton(int padButton) const;

private:
    struct Input {
        bool button = false; // a pad button, else a keyboard key
        int code = 0;
        bool operator==(const Input&) const = default;
    };

    void rebuild();

    std::array<std::vector<Input>, GAME_KEY_COUNT> defaults_;
    std::array<std::vector<Input>, GAME_KEY_COUNT> chosen_;
    std::array<bool, GAME_KEY_COUNT> isChosen_ {};
    std::array<GameKeySet, SDL_KEY_COUNT> keys_ {};
    std::array<GameKeySet, PAD_BUTTON_COUNT> buttons_ {};
};
