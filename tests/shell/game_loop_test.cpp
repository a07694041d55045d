#include <gtest/gtest.h>

#include "shell/game_loop.h"
#include "stages/stage_catalogue.h"
#include "stages/stage_loading.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "support/headless_run.h"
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
