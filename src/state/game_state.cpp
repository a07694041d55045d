// The one game state and stage map, and what a new game sets.
#include "state/game_state.h"

#include "state/active_screen.h"
#include "state/player_settings.h"
#include "state/settings.h"

GameState game;
StageMap stageMap {};

void newGame()
{
    game.stage = 1;
    world.hero.lives = 3;
    world.hero.score = 0;
}

void freshGameRecords()
{
    // Static, as the records are: some are too large for the stack.
    static const GameState freshGame {};
    static const World freshWorld {};
    static const StageMap freshMap {};
    game = freshGame;
    world = freshWorld;
    stageMap = freshMap;
    settings = Settings {};
    playerSettings = PlayerSettings {};
    activeScreen = ScreenName::MENU;
    yesNoAsked = false;
}
