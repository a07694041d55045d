// Capturing the play and putting it back.
#include "state/play_snapshot.h"

PlaySnapshot capturePlay(const Random& random)
{
    return { .game = game, .world = world, .map = stageMap, .random = random };
}

void restorePlay(const PlaySnapshot& snapshot, Random& random)
{
    game = snapshot.game;
    world = snapshot.world;
    stageMap = snapshot.map;
    random = snapshot.random;
}
