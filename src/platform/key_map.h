#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_keys.h"
#include "platform/key_positions.h"
#include "platform/pad_buttons.h"

// The USB position a backend's name for a key stands for; 0 for none.
using KeyNameLookup = int (*)(std::string_view name);

// Which keyboard positions and pad buttons give which game keys. Starts as the
// keyboard has always been read plus the pad's defaults; the player's lines
// replace a game key's inputs one game key at a time.
class KeyMap
{
public:
    // Keys are named as `keyNamed` knows them: the window takes every key SDL
    // names, the page the positions it reads.
    explicit KeyMap(KeyNameLookup keyNamed);

    // Takes "Left, Keypad 4, pad:dpleft" for "left": the error naming the bad
    // part, or empty when taken. A refused line changes nothing.
    std::string bind(std::string_view gameKey, std::string_view inputs);

    GameKeySet keysOfKey(int usb) const;
    GameKeySet keysOfButton(int padButton) const;

private:
    struct Input {
        bool button = false; // a pad button, else a keyboard position
        int code = 0;
        bool operator==(const Input&) const = default;
    };

    std::string parseInput(std::string_view text, Input& input) const;
    void rebuild();

    KeyNameLookup keyNamed_;
    std::array<std::vector<Input>, GAME_KEY_COUNT> defaults_;
    std::array<std::vector<Input>, GAME_KEY_COUNT> chosen_;
    std::array<bool, GAME_KEY_COUNT> isChosen_ {};
    std::array<GameKeySet, USB_KEY_CODES> keys_ {};
    std::array<GameKeySet, PAD_BUTTON_COUNT> buttons_ {};
};
