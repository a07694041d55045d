// One frame of play: its steps in the game's order, what the loop does at the end
// of a death, and its picture.
#include "shell/play_frame.h"

#include "actors/contacts.h"
#include "actors/effects.h"
#include "actors/enemies.h"
#include "actors/food.h"
#include "actors/pickup.h"
#include "actors/pods.h"
#include "display/playfield.h"
#include "platform/display_services.h"
#include "shell/phases.h"
#include "stages/stage_catalogue.h"
#include "stages/stage_loading.h"
#include "state/game_state.h"
#include "state/settings.h"

DeathOutcome stepPlayFrame(FrameRecord& frame)
{
    const Scenery& scenery = sceneryOf(game.stage);
    bool fullDetail = settings.detailLevel == DetailLevel::FULL;
    updatePhases();
    // Once all food is eaten the hero can no longer be harmed nor take the pickup.
    if (!allFoodEaten())
        checkContacts(frame);
    if (fullDetail) {
        updateBackdrop(scenery, frame);
        updateStripItems(scenery);
        updateBackDecor(scenery, frame);
    }
    updateFood(frame);
    updateEnemies(frame);
    updatePickup(frame);
    frame.mapScrollY = game.scrollY;
    if (game.gameOver == 0)
        updateHero(frame);
    updatePods();
    if (fullDetail)
        updateFrontDecor(scenery, frame);
    updateEffects(frame);
    return updateDeath(frame);
}

void drawPlayFrame(const FrameRecord& frame)
{
    DisplayServices& d = display();
    const Scenery& scenery = sceneryOf(game.stage);
    bool fullDetail = settings.detailLevel == DetailLevel::FULL;
    d.setPages(1, 0);
    d.clearPage();
    if (fullDetail) {
        drawBackdrop(scenery);
        if (scenery.stripDivisor > 0)
            drawStripItems();
        drawBackDecor(scenery, frame);
    }
    drawTileMap(frame.mapScrollY);
    drawFood(frame);
    drawEnemies(frame);
    drawPickup(frame);
    drawHero();
    drawPods();
    if (fullDetail)
        drawFrontDecor(scenery, frame);
    drawEffects();
    drawDyingHero();
}

LoopOutcome playFrame()
{
    DisplayServices& d = display();
    FrameRecord frame([&d](int scanCode) { return d.keyDown(scanCode); }, d.randomGenerator());
    DeathOutcome death = stepPlayFrame(frame);
    for (SoundId id : frame.sounds)
        audio().playSound(id);
    switch (death) {
    case DeathOutcome::RESTART:
        // The next life starts at once, without this frame's picture.
        loadStage(LOAD_RESTART);
        return LoopOutcome::STAGE_RESTARTED;
    case DeathOutcome::GAME_OVER:
        game.gameOver = 1;
        break;
    case DeathOutcome::NONE:
        break;
    }
    // The stage ends a while after the last food (CLEAR_DELAY_LIMIT).
    if (allFoodEaten())
        ++game.clearTimer;
    drawPlayFrame(frame);
    return LoopOutcome::GO_ON;
}
