#pragma once
#include "platform/random.h"
#include "state/game_state.h"
#include "state/world_records.h"

// Everything a frame of play reads and writes, besides the settings, pictures and
// sheets that only a stage load or the options change: the game state, the world,
// the map and the random generator. A look-ahead plays on from one; restored, the
// game goes on exactly as it would have from there.
struct PlaySnapshot {
    GameState game;
    World world;
    StageMap map;
    Random random;

    bool operator==(const PlaySnapshot&) const = default;
};

PlaySnapshot capturePlay(const Random& random);
// The play as it was captured; `random` takes the captured generator.
void restorePlay(const PlaySnapshot& snapshot, Random& random);
