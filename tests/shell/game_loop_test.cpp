#include <gtest/gtest.h>

#include "actors/hero.h"
#include "screens/highscore_file.h"
#include "shell/game_loop.h"
#include "shell/game_messages.h"
#include "shell/play_frame.h"
#include "stages/stage_catalogue.h"
#include "stages/stage_loading.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "support/headless_run.h"
#include "support/loaded_stage.h"
#include "support/screen_pixels.h"
#include "support/screen_run.h"
#include "support/shared_state.h"
#include "support/test_support.h"

namespace
{

class GameLoop : public SharedStateTest
{
};

struct Pace {
    int64_t frames, retraces, sleeps;
};

// Two seconds of stage 1 with the given settings. Stage 1's water moves one
// pixel a frame, so the strip piece that starts at x 400 counts the frames.
Pace playTwoSeconds(GameSpeed speed, int32_t noSleep)
{
    TempFolder folder;
    copyGameFolder(".");
    HeadlessDisplay headless(43200.0, 120, {}, {});
    installDisplay(&headless);
    setSettingDefaults();
    settings.gameSpeed = speed;
    settings.noSleep = noSleep;
    game.stage = 1;
    initStripItems();
    loadStage(LOAD_RESTART);
    int64_t retracesBefore = headless.retraces(), sleepsBefore = headless.sleeps();
    EXPECT_THROW(runGame(), RunEnded);
    int64_t frames = int64_t(400.0f - world.stripItems[5].x);
    return { frames, headless.retraces() - retracesBefore, headless.sleeps() - sleepsBefore };
}

} // namespace

TEST_F(GameLoop, OneRetraceAFrameTwoAtSlowSpeedAndTheSleepUnlessNoSleep)
{
    Pace normal = playTwoSeconds(GameSpeed::NORMAL, 0);
    EXPECT_GE(normal.frames, 118);
    EXPECT_EQ(normal.retraces, normal.frames);
    EXPECT_EQ(normal.sleeps, normal.frames) << "2 ms after every retrace";
    resetSharedState();
    Pace slow = playTwoSeconds(GameSpeed::SLOW, 0);
    EXPECT_GE(slow.frames, 59);
    EXPECT_LE(slow.frames, 60);
    EXPECT_EQ(slow.retraces, 2 * slow.frames);
    EXPECT_EQ(slow.sleeps, slow.frames);
    resetSharedState();
    Pace awake = playTwoSeconds(GameSpeed::NORMAL, 1);
    EXPECT_EQ(awake.retraces, awake.frames);
    EXPECT_EQ(awake.sleeps, 0);
}

// The loop, not the hero, restarts the stage when the death animation ends: that
// frame shows no picture, and the next life starts at the stage's start with the
// food eaten kept. The last life ends the game in that frame instead.
TEST_F(GameLoop, TheLoopRestartsTheStageOrEndsTheGameAfterTheDeath)
{
    for (int32_t lives : { 2, 1 }) {
        LoadedStage stage(1, LOAD_ENTER);
        world.hero.lives = lives;
        world.food[3].alive = 0;
        game.foodEaten = 1;
        loseLife(Facing::RIGHT);
        int frames = 1;
        LoopOutcome outcome = LoopOutcome::GO_ON;
        for (; frames <= 200; ++frames) {
            if (frames == 150)
                display().workPage().fill(77);
            outcome = playFrame();
            if (outcome != LoopOutcome::GO_ON || game.gameOver == 1)
                break;
        }
        EXPECT_EQ(frames, 150) << "lives " << lives;
        if (lives == 2) {
            EXPECT_EQ(outcome, LoopOutcome::STAGE_RESTARTED);
            EXPECT_EQ(world.hero.inPlay, 1);
            EXPECT_EQ(world.hero.x, stageInfo(1)->heroX);
            EXPECT_EQ(world.food[3].alive, 0);
            EXPECT_EQ(game.foodEaten, 1);
            EXPECT_EQ(game.gameOver, 0);
        } else {
            EXPECT_EQ(outcome, LoopOutcome::GO_ON);
            EXPECT_EQ(game.gameOver, 1);
            EXPECT_EQ(world.hero.inPlay, 0);
            EXPECT_NE(display().workPage()[0], 77) << "the last picture is drawn under the game-over text";
        }
        resetSharedState();
    }
}

// After the last food the frames count toward the stage's end, and the loop tests
// no contact: an enemy walking through the hero and the pickup under it change
// nothing.
TEST_F(GameLoop, AfterTheLastFoodNothingHurtsAndTheFramesAreCounted)
{
    LoadedStage stage(1, LOAD_ENTER);
    world.hero.lives = 3;
    game.foodEaten = game.foodTotal;
    game.clearTimer = 20;
    game.stageCleared = 1;
    const Hero hero = world.hero;
    Enemy& e = world.enemies[1];
    e.x = hero.x, e.y = hero.y, e.motion = EnemyMotion::CHASING;
    world.pickup
        = { .x = hero.x + 1, .y = hero.y + 12, .active = 1, .kind = PickupKind::SCORE_1000, .timer = 0 };
    for (int frame = 1; frame <= 100; ++frame) {
        ASSERT_EQ(playFrame(), LoopOutcome::GO_ON);
        ASSERT_EQ(game.clearTimer, 20 + frame);
    }
    EXPECT_EQ(world.hero.inPlay, 1);
    EXPECT_EQ(world.hero.lives, 3);
    EXPECT_EQ(world.hero.x, hero.x) << "frozen";
    EXPECT_EQ(world.hero.score, hero.score) << "the pickup stayed where it was";
}

// Esc held through the wait after the last food opens no quit prompt: Enter ends
// the stage and the next one's card follows.
TEST_F(GameLoop, EscOpensNoQuitPromptOnceTheStageIsCleared)
{
    LoadedStage stage(1, LOAD_ENTER);
    HeadlessDisplay keys(43200.0, 400,
        { { 0, scan::ESC, true }, { 250, scan::ENTER, true }, { 252, scan::ENTER, false } }, {});
    installDisplay(&keys);
    world.hero.lives = 3;
    game.foodEaten = game.foodTotal;
    game.clearTimer = 20;
    game.stageCleared = 1;
    EXPECT_THROW(runGame(), RunEnded);
    EXPECT_EQ(game.stage, 2) << "no prompt stood in the way";
}

namespace
{

class LoopMessages : public ScreenTest
{
protected:
    // Enters the stage (Enter at tick 5 passes its card) with all its food eaten
    // and the stage's end 10 frames away, then plays.
    void playToTheEnd(int32_t stage, int32_t cleared)
    {
        press(5, scan::ENTER);
        run(
            [&] {
                game.stage = stage;
                initStripItems();
                loadStage(LOAD_ENTER);
                world.hero.score = 1000;
                for (int32_t i = 1; i <= game.foodTotal; ++i)
                    world.food[i].alive = 0;
                game.foodEaten = game.foodTotal;
                game.clearTimer = CLEAR_DELAY_LIMIT - 10;
                game.stageCleared = cleared;
                runGame();
            },
            300, { 35 });
    }

    bool endingShown() const
    {
        for (auto [tick, screen] : screens)
            if (screen == ScreenName::ENDING)
                return true;
        return false;
    }
};

} // namespace

// The message after the last food (or a skip) waits for Enter, Space or Up; a
// cleared stage adds 300, and leaving stage 6 adds 500 and plays the ending
// before the offer to enter the table.
TEST_F(LoopMessages, TheStageEndWaitsForItsKeysAndTheBonusesFollow)
{
    struct Case {
        int32_t stage, cleared, key;
        const char* message;
        int32_t score; // from 1000
    };
    const Case cases[] = {
        { 1, 1, scan::UP, "  STAGE CLEARED!", 1300 },
        { 1, 0, scan::SPACE, "  STAGE SKIPPED!", 1000 },
        { 5, 1, scan::ENTER, "  STAGE CLEARED!", 1300 },
        { 6, 1, scan::ENTER, "  STAGE CLEARED!", 1800 },
        { 6, 0, scan::UP, "  STAGE SKIPPED!", 1500 },
    };
    // A table no score here enters: the game ends right after the ending.
    writeFile(HIGHSCORE_FILE, encodeHighscoreFile({ "A", "B", "C", "D" }, { 9000, 8000, 7000, 6000 }));
    for (const Case& c : cases) {
        press(40, c.key);
        press(70, scan::ESC); // cuts the ending short
        playToTheEnd(c.stage, c.cleared);
        const std::string what = "stage " + std::to_string(c.stage) + c.message;
        EXPECT_TRUE(textShown(shown[35].page, 88, 87, c.message)) << what;
        EXPECT_EQ(world.hero.score, c.score) << what;
        const bool last = c.stage == 6;
        EXPECT_EQ(returned, last) << what << ": the game ends after the last stage only";
        EXPECT_EQ(endingShown(), last) << what;
        if (!last) {
            EXPECT_EQ(game.stage, c.stage + 1) << what;
            EXPECT_EQ(screens.rbegin()->second, ScreenName::INTRO) << what << ": the next stage's card";
        }
    }
}

// The game-over message waits for Enter, Space or Esc, then the game ends.
TEST_F(LoopMessages, TheGameOverMessageWaitsForEnterSpaceOrEsc)
{
    writeFile(HIGHSCORE_FILE, encodeHighscoreFile({ "A", "B", "C", "D" }, { 9000, 8000, 7000, 6000 }));
    for (int key : { scan::ENTER, scan::SPACE, scan::ESC, scan::UP }) {
        press(40, key);
        run(
            [&] {
                game.stage = 1;
                loadStage(LOAD_RESTART);
                game.gameOver = 1;
                runGame();
            },
            100, { 35 });
        EXPECT_TRUE(textShown(shown[35].page, 98, 87, "G A M E  O V E R")) << key;
        EXPECT_EQ(returned, key != scan::UP) << key;
    }
}
