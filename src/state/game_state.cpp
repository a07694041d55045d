// The one game state and stage map, and what a new game sets.
#include "state/game_state.h"

GameState game;
StageMap stageMap {};

void newGame()
{
    game.stage = 1;
    world.hero.lives = 3;
    world.hero.score = 0;
}
