#pragma once
#include <iterator>
#include <string_view>

#include "platform/text.h"

// A pad's buttons by their place on a standard pad. The held keys number them as
// SDL does; the page reads a browser's standard gamepad, which orders them its own way.
struct PadButton {
    std::string_view name; // SDL's name, and "pad:NAME" in niblo.ini
    int number; // SDL's number
    int standardIndex; // in a standard gamepad's buttons; -1 where it has none
};

// In SDL's order. The standard gamepad's triggers (6 and 7) are axes to SDL.
inline constexpr PadButton PAD_BUTTONS[] = {
    { .name = "a", .number = 0, .standardIndex = 0 },
    { .name = "b", .number = 1, .standardIndex = 1 },
    { .name = "x", .number = 2, .standardIndex = 2 },
    { .name = "y", .number = 3, .standardIndex = 3 },
    { .name = "back", .number = 4, .standardIndex = 8 },
    { .name = "guide", .number = 5, .standardIndex = 16 },
    { .name = "start", .number = 6, .standardIndex = 9 },
    { .name = "leftstick", .number = 7, .standardIndex = 10 },
    { .name = "rightstick", .number = 8, .standardIndex = 11 },
    { .name = "leftshoulder", .number = 9, .standardIndex = 4 },
    { .name = "rightshoulder", .number = 10, .standardIndex = 5 },
    { .name = "dpup", .number = 11, .standardIndex = 12 },
    { .name = "dpdown", .number = 12, .standardIndex = 13 },
    { .name = "dpleft", .number = 13, .standardIndex = 14 },
    { .name = "dpright", .number = 14, .standardIndex = 15 },
    { .name = "misc1", .number = 15, .standardIndex = -1 },
    { .name = "paddle1", .number = 16, .standardIndex = -1 },
    { .name = "paddle2", .number = 17, .standardIndex = -1 },
    { .name = "paddle3", .number = 18, .standardIndex = -1 },
    { .name = "paddle4", .number = 19, .standardIndex = -1 },
    { .name = "touchpad", .number = 20, .standardIndex = -1 },
};
constexpr int PAD_BUTTON_COUNT = int(std::size(PAD_BUTTONS));
// An input pressed in setup to give a game key: a USB key position below
// PRESSED_PAD, or PRESSED_PAD + a pad button.
constexpr int PRESSED_PAD = 512;
constexpr int PRESSED_INPUTS = PRESSED_PAD + 64;
static_assert(PAD_BUTTON_COUNT <= PRESSED_INPUTS - PRESSED_PAD);
// The buttons of a standard gamepad, triggers included.
constexpr int STANDARD_PAD_BUTTONS = 17;

// The button of this name, in any case as SDL takes it; -1 for none.
constexpr int padButtonNamed(std::string_view name)
{
    for (const PadButton& button : PAD_BUTTONS)
        if (sameIgnoringCase(name, button.name))
            return button.number;
    return -1;
}

// The button at this index of a standard gamepad's buttons; -1 for none.
int padButtonOfStandardIndex(int index);
