#pragma once
#include <string>

#include "platform/display_services.h"
#include "platform/sound_rules.h"

// Watches a recording on `window` as it was played, heard through `speakers`:
// Space pauses, Left and Right change the speed, '.' steps a paused frame,
// Page Up and Page Down seek ten seconds, Esc leaves. The game runs in a
// process of its own (replay_engine.h), forked before the window opens, on a
// private copy of the folders it writes to. The status: 0 when left with Esc,
// else the runner's for the verdict (2 refused, 1 differs), said on stderr and
// on a message screen until a key.
int watchRecording(
    const std::string& file, const std::string& dataFolder, DisplayServices& window, SoundOutput& speakers);

// The menu's demo: the recording on `shown`'s pages as they are (no screen
// opened), silent, with "DEMO" along the bottom, until it ends or any key, click
// or button, and then until the game's keys are up again, so that none of them
// reaches the menu. False when it cannot be played, said on stderr.
bool playDemoRecording(const std::string& file, const std::string& dataFolder, DisplayServices& shown);
