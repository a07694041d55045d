#pragma once
#include <cstdint>

#include "screens/setup_screen.h"

// How the program is started. The game itself always begins a new game at stage
// 1; the headless runner's tests may begin at another.
struct GameStart {
    int32_t firstStage = 1;
    // The window and the page say under the menu which key opens setup, the first
    // time the game starts for a player; the runner never does.
    bool setupHint = false;
    // Its words: the page also has a button for it.
    const char* setupHintText = SETUP_HINT;
    // The name grid's pointer help before niblo.ini is read: on for a touch screen.
    bool nameGridPointer = false;
    // The data's digest for a recording, when known beforehand: the page's data
    // arrives in packs, and reading it all would hold the menu back. 0: read it.
    uint64_t dataDigest = 0;
};
