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
// The name a backend gives the key at a USB position; empty for none.
using KeyNamer = std::string (*)(int usb);

// Which keyboard positions and pad buttons give which game keys. Starts as the
// keyboard has always been read plus the pad's defaults; the player's lines
// replace a game key's inputs one game key at a time.
class KeyMap
{
public:
    // Keys are named as `keyNamed` knows them: the window takes every key SDL
    // names, the page the positions it reads.
    explicit KeyMap(KeyNameLookup keyNamed, KeyNamer nameOfKey = nullptr);

    // Takes "Left, Keypad 4, pad:dpleft" for "left": the error naming the bad
    // part, or empty when taken. A refused line changes nothing.
    std::string bind(std::string_view gameKey, std::string_view inputs);

    // A key or pad button pressed in setup (a USB position, or PRESSED_PAD + a
    // button) in place of the game key's inputs of its kind: a key replaces its
    // keys, a button its buttons. The error, or empty when taken.
    std::string give(std::string_view gameKey, int pressed);
    // Every input giving the game key, as a settings line lists them.
    std::string inputsOf(std::string_view gameKey) const;
    // Whether the player chose the game key's inputs (a line, or setup).
    bool chosen(std::string_view gameKey) const;
    void reset();
    // The other game keys an input of this one gives beyond how they came (the
    // pad's A and B answer Y and N too): the conflicts to show.
    GameKeySet sharing(std::string_view gameKey) const;
    // The game keys a pressed input (as `give` takes it) gives now.
    GameKeySet keysOfPressed(int pressed) const;

    GameKeySet keysOfKey(int usb) const;
    GameKeySet keysOfButton(int padButton) const;

private:
    struct Input {
        bool button = false; // a pad button, else a keyboard position
        int code = 0;
        bool operator==(const Input&) const = default;
    };

    std::string parseInput(std::string_view text, Input& input) const;
    std::vector<Input> inputsGiving(size_t k) const;
    std::string nameOf(const Input& input) const;
    void rebuild();

    KeyNameLookup keyNamed_;
    KeyNamer nameOfKey_;
    std::array<std::vector<Input>, GAME_KEY_COUNT> defaults_;
    std::array<std::vector<Input>, GAME_KEY_COUNT> chosen_;
    std::array<bool, GAME_KEY_COUNT> isChosen_ {};
    std::array<GameKeySet, USB_KEY_CODES> keys_ {};
    std::array<GameKeySet, PAD_BUTTON_COUNT> buttons_ {};
};
