#include "shell/game_loop.h"

#include <cmath>

#include "actors/enemies.h"
#include "actors/food.h"
#include "actors/hero.h"
#include "actors/pods.h"
#include "display/frame_loop.h"
#include "display/playfield.h"
#include "platform/display_services.h"
#include "platform/scan_codes.h"
#include "shell/game_messages.h"
#include "shell/phases.h"
#include "stages/stage_catalogue.h"
#include "state/active_screen.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace
{

// Frames since the last rate measurement and the whole second it was taken at.
struct RateMeter {
    int32_t framesCounted = 0;
    int32_t lastSecond = 0;

    void count()
    {
        ++framesCounted;
        double now = display().timerSeconds();
        if (now > double(lastSecond) + 1.0) {
            game.fps = framesCounted;
            framesCounted = 0;
            lastSecond = int32_t(std::nearbyint(now));
        }
    }
};

} // namespace

LoopOutcome playFrame()
{
    DisplayServices& d = display();
    const Scenery& scenery = sceneryOf(game.stage);
    bool fullDetail = settings.detailLevel == DetailLevel::FULL;
    updatePhases();
    d.setPages(1, 0);
    d.clearPage();
    if (game.foodEaten < game.foodTotal)
        checkContacts();
    if (fullDetail) {
        updateBackdrop(scenery);
        if (scenery.stripDivisor > 0)
            updateStripItems(scenery);
        updateBackDecor(scenery);
    }
    drawTileMap();
    updateFood();
    updateEnemies();
    updatePickup();
    if (game.gameOver == 0)
        updateHero();
    drawPods();
    if (fullDetail)
        updateFrontDecor(scenery);
    updateEffects();
    updateDeath();
    if (game.skipRestOfFrame == 1) {
        game.skipRestOfFrame = 0;
        return LoopOutcome::STAGE_RESTARTED;
    }
    return LoopOutcome::GO_ON;
}

namespace
{

void endFrame()
{
    DisplayServices& d = display();
    d.copyPage();
    d.waitRetrace();
    d.lockScreen();
    if (settings.noSleep == 0)
        d.sleepMs(2);
    d.unlockScreen();
    if (settings.gameSpeed == GameSpeed::SLOW)
        d.waitRetrace();
    takeScreenshotOnS();
}

} // namespace

void runGame()
{
    RateMeter meter;
    for (;;) {
        activeScreen = ScreenName::GAME;
        if (playFrame() == LoopOutcome::STAGE_RESTARTED)
            continue;
        meter.count();
        drawStatusLine();
        if (game.foodEaten == game.foodTotal)
            ++game.clearTimer;
        if (game.clearTimer > CLEAR_DELAY_LIMIT && finishStage() == LoopOutcome::GAME_ENDED)
            return;
        if (offerQuit() == LoopOutcome::GAME_ENDED || waitAfterGameOver() == LoopOutcome::GAME_ENDED)
            return;
        endFrame();
    }
}
