// The texts of the game loop: the status line, the end of a stage, the quit
// prompt and the game over.
#include "shell/game_messages.h"

#include <cstdio>
#include <string>

#include "actors/pods.h"
#include "actors/rules.h"
#include "display/font.h"
#include "display/frame_loop.h"
#include "platform/audio.h"
#include "platform/display_services.h"
#include "platform/player_folder.h"
#include "platform/scan_codes.h"
#include "screens/sub_screens.h"
#include "stages/stage_catalogue.h"
#include "stages/stage_loading.h"
#include "state/active_screen.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/player_settings.h"

namespace
{

// Longer scores start further left so they stay on the screen.
int scoreShift(int32_t score)
{
    if (score > 99999)
        return 30;
    if (score > 9999)
        return 20;
    if (score > 999)
        return 10;
    return 0;
}

// A stage a game has entered is one a practice may start at, from now on; kept
// in niblo.ini when the player has a folder.
void rememberStageReached()
{
    if (game.practice != 0 || game.stage <= playerSettings.reached)
        return;
    playerSettings.reached = game.stage;
    if (playerFolder().empty())
        return;
    std::string error = writePlayerSettings();
    if (!error.empty())
        std::fprintf(stderr, "niblo: the stage reached could not be kept: %s\n", error.c_str());
}

bool quitConfirmed()
{
    DisplayServices& d = display();
    YesNoAsked asked;
    do {
        if (d.keyDown(scan::Y))
            return true;
        showFrame();
    } while (!d.keyDown(scan::N));
    return false;
}

} // namespace

void drawStatusLine()
{
    drawTextAt(1, 1, "STAGE: " + std::to_string(game.stage));
    drawTextAt(110, 1, "LIVES: " + std::to_string(world.hero.lives));
    if (playerSettings.rateCounter)
        drawTextAt(0, 60, "FPS:" + std::to_string(game.fps));
    if (playerSettings.podMarkers)
        drawPodMarkers();
    drawTextAt(225 - scoreShift(world.hero.score), 1, "SCORE: " + std::to_string(world.hero.score));
}

LoopOutcome finishStage()
{
    do {
        drawTextAt(88, 87, game.stageCleared == 1 ? "  STAGE CLEARED!" : "  STAGE SKIPPED!");
        showFrame();
    } while (!anyKeyDown({ scan::ENTER, scan::SPACE, scan::UP }));
    if (game.stageCleared == 1)
        world.hero.score += STAGE_CLEARED_BONUS;
    ++game.stage;
    if (game.stage == STAGE_COUNT + 1) {
        world.hero.score += LAST_STAGE_BONUS;
        playEnding();
        offerHighscoreEntry();
        return LoopOutcome::GAME_ENDED;
    }
    rememberStageReached();
    loadStage(LOAD_ENTER);
    return LoopOutcome::GO_ON;
}

LoopOutcome offerQuit()
{
    DisplayServices& d = display();
    if (!d.keyDown(scan::ESC) || allFoodEaten())
        return LoopOutcome::GO_ON;
    drawTextAt(78, 87, "ARE YOU SURE(Y/N)?");
    if (!quitConfirmed())
        return LoopOutcome::GO_ON;
    offerHighscoreEntry();
    return LoopOutcome::GAME_ENDED;
}

LoopOutcome waitAfterGameOver()
{
    if (game.gameOver != 1)
        return LoopOutcome::GO_ON;
    audio().playMusic(MusicId::GAME_OVER);
    // Then the menu's theme, not silence: the table and the menu that follow play
    // it on instead of starting it again.
    int frames = 0;
    do {
        if (frames++ == GAME_OVER_JINGLE_FRAMES)
            audio().playMusic(MusicId::MENU);
        drawTextAt(98, 87, "G A M E  O V E R");
        showFrame();
    } while (!anyKeyDown({ scan::ENTER, scan::SPACE, scan::ESC }));
    offerHighscoreEntry();
    return LoopOutcome::GAME_ENDED;
}
