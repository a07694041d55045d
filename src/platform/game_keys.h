#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scan_codes.h"

// One of the ten keys the game reads, by every name it goes by.
struct GameKey {
    std::string_view name; // "key.NAME" in niblo.ini
    int pcCode; // the PC scan code the game polls
    std::string_view scriptName; // "+NAME" in the runner's key scripts, in any case
    std::array<std::string_view, 2> padButtons; // giving it until niblo.ini says otherwise; "" none
};

// In the order of GameKeySet's bits. A and B answer a yes/no question as well as
// confirming and leaving.
inline constexpr std::array<GameKey, 10> GAME_KEYS { {
    { .name = "up", .pcCode = scan::UP, .scriptName = "Up", .padButtons = { "dpup", "" } },
    { .name = "down", .pcCode = scan::DOWN, .scriptName = "Down", .padButtons = { "dpdown", "" } },
    { .name = "left", .pcCode = scan::LEFT, .scriptName = "Left", .padButtons = { "dpleft", "" } },
    { .name = "right", .pcCode = scan::RIGHT, .scriptName = "Right", .padButtons = { "dpright", "" } },
    { .name = "enter", .pcCode = scan::ENTER, .scriptName = "Enter", .padButtons = { "a", "start" } },
    { .name = "esc", .pcCode = scan::ESC, .scriptName = "Esc", .padButtons = { "b", "back" } },
    { .name = "space", .pcCode = scan::SPACE, .scriptName = "Space", .padButtons = { "", "" } },
    { .name = "y", .pcCode = scan::Y, .scriptName = "Y", .padButtons = { "a", "" } },
    { .name = "n", .pcCode = scan::N, .scriptName = "N", .padButtons = { "b", "" } },
    { .name = "s", .pcCode = scan::S, .scriptName = "S", .padButtons = { "", "" } },
} };
constexpr int GAME_KEY_COUNT = int(GAME_KEYS.size());
// One bit a game key.
using GameKeySet = uint16_t;

// The game key a PC scan code stands for; -1 for any other code.
int gameKeyOf(int pcCode);
// The game key of this name, in any case; -1 for none.
int gameKeyNamed(std::string_view name);
// "up down left ...", for the messages that list them.
std::string gameKeyNames();
