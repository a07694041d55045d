#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One line of a key script: at TICK (1/60 s from the start) a key goes down or up.
struct KeyEvent {
    int64_t tick = 0;
    int scanCode = 0;
    bool down = false;
};

// Parses "TICK +KEY" / "TICK -KEY" lines ('#' starts a comment). KEY is a name
// (Esc Enter Space Up Down Left Right Y N S) or a decimal scan code. On a bad line
// returns false with `error` naming it. Events come back sorted by tick, stable.
bool parseKeyScript(std::string_view text, std::vector<KeyEvent>& events, std::string& error);

// The scan code of a key name or decimal code, or -1.
int keyScanCode(std::string_view name);
