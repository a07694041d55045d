/*
 * Drives the backdrop, strip and smoke code directly. Each test sets the shared game and world
 * state it needs, then checks the state left behind or the pixels on the work page.
 */
#include <gtest/gtest.h>

#include "display/playfield.h"
#include "stages/stage_catalogue.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "support/shared_state.h"
#include "support/test_support.h"

class Playfield : public SharedStateTest
{
protected:
    // Must stay declared above frame, which is built from it: members are initialised in that
    // order.
    Random random;
    FrameRecord frame { nullptr, random };
};

TEST_F(Playfield, BackgroundScrollFollowsTheHeroOnlyWhileInPlay)
{
    InstalledDisplay screen;
    game.stage = 1;
    game.bgScrollLimitY = 74;
    struct Case {
        int32_t inPlay;
        float heroY;
        int32_t bgScrollY;
    };
    // Halves round to even: 101 gives -63.5, so -64 + 74 = 10, but 103 gives -62.5, so -62 + 74 =
    // 12. The last row relies on the one before, since out of play the scroll keeps its -64.
    const Case cases[] = { { 1, 228, 74 }, { 1, 300, 74 }, { 1, 100, 10 }, { 1, 101, 10 }, { 1, 103, 12 },
        { 1, -49, -64 }, { 1, -60, -64 }, { 0, 200, -64 } };
    for (const Case& c : cases) {
        world.hero.inPlay = c.inPlay;
        world.hero.y = c.heroY;
        updateBackdrop(sceneryOf(1), frame);
        EXPECT_EQ(game.bgScrollY, c.bgScrollY) << "hero y " << c.heroY;
    }
}

TEST_F(Playfield, StripPiecesAreDrawnOpaque)
{
    TempFolder folder;
    InstalledDisplay screen;
    // A piece with a hole: the hole is drawn too, black, over whatever was there.
    stripSheet = sheetOfFrames(imageBytesOf(2, 1, { 0, 9 }));
    world.stripItems[1] = { .x = 10, .y = 100, .speed = 0 };
    game.wavePhase = 1;
    // Equal values leave the strip unshifted, so y 100 is drawn on row 100.
    game.bgScrollY = game.bgScrollLimitY = 74;
    display().workPage().fill(5);
    drawStripItems();
    EXPECT_EQ(display().workPage()[100 * 320 + 10], 0);
    EXPECT_EQ(display().workPage()[100 * 320 + 11], 9);
}

TEST_F(Playfield, VolcanoSmokeRisesThroughItsFramesAndStartsAgain)
{
    InstalledDisplay screen;
    game.stage = 3;
    DecorItem& smoke = world.decorItems[1];
    smoke.y = 21;
    smoke.riseSpeed = 1.0f;
    std::vector<int32_t> frames;
    // At 1 a frame, 121 updates take y from 21 to -100; 123 go just past that, into the restart.
    for (int i = 0; i < 123; ++i) {
        updateBackDecor(sceneryOf(3), frame);
        if (frames.empty() || frames.back() != smoke.frame)
            frames.push_back(smoke.frame);
    }
    EXPECT_EQ(frames, (std::vector<int32_t> { 37, 38, 39, 37 })) << "restarted once it passed y -100";
    EXPECT_GT(smoke.y, 20.0f);
    EXPECT_GE(smoke.riseSpeed, 0.3f);
    EXPECT_LE(smoke.riseSpeed, 0.5f);
}
