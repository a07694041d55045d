#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/run_limits.h"

// One line of a key script: at TICK (1/60 s from the start) a key goes down or up,
// the pointer clicks at a point of the picture, or a letter is typed.
struct KeyEvent {
    enum class Kind { KEY, CLICK, TYPE };
    int64_t tick = 0;
    int scanCode = 0;
    bool down = false;
    Kind kind = Kind::KEY;
    int x = 0, y = 0; // a click's point
    char letter = 0; // a typed letter or digit, in capitals
};

// Parses "TICK +KEY" / "TICK -KEY" / "TICK click X Y" / "TICK type L" lines ('#'
// starts a comment). TICK runs from 0 to MAX_RUN_TICK; KEY is a game key's script
// name (GAME_KEYS) or a decimal scan code; X Y a point of the 320 x 200 picture; L
// a letter or digit. On a bad line returns false with `error` naming it. Events
// come back sorted by tick, stable.
bool parseKeyScript(std::string_view text, std::vector<KeyEvent>& events, std::string& error);

// The scan code of a key name or decimal code, or -1.
int keyScanCode(std::string_view name);
