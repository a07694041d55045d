#include "state/game_state.h"

GameState game;
StageMap stageMap {};

void newGame()
{
    game.skipRestOfFrame = 0;
    game.stage = 1;
    world.hero.lives = 3;
    world.hero.score = 0;
}
