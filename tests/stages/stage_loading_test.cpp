#include <gtest/gtest.h>

#include "display/playfield.h"
#include "stages/stage_catalogue.h"
#include "stages/stage_loading.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "support/headless_run.h"
#include "support/test_support.h"

namespace
{

// A copy of the game folder as the working folder, the settings' defaults, and
// a stage restarted (no intro, no data check).
struct LoadedStage {
    TempFolder folder;
    InstalledDisplay screen;

    explicit LoadedStage(int stage, DetailLevel detail = DetailLevel::FULL)
    {
        copyGameFolder(".");
        setSettingDefaults();
        settings.detailLevel = detail;
        game.stage = stage;
        loadStage(LOAD_RESTART);
    }
};

} // namespace

TEST(StageLoading, FirstScrollFollowsTheHeroStartHeight)
{
    const int32_t expected[] = { 42, 90, -29, 89, 90, 42 };
    for (int stage = 1; stage <= STAGE_COUNT; ++stage) {
        LoadedStage loaded(stage);
        EXPECT_EQ(game.scrollY, expected[stage - 1]) << "stage " << stage;
        EXPECT_EQ(world.hero.motion, HeroMotion::WALKING);
        EXPECT_EQ(world.hero.walkSpeed, 0.8f);
        EXPECT_EQ(game.podFrame[0], 16);
    }
}

TEST(StageLoading, EnemySpeedsAreComputedInDoubleAndStoredAsFloats)
{
    struct Case {
        int stage, slot;
        double speed;
        double bounce;
        int32_t behaviour;
    };
    const Case cases[] = {
        { 1, 1, 0.25, 2.83, 1 },
        { 1, 3, 0.42, 2.96, 1 },
        { 2, 2, 0.38, 2.96, 1 },
        { 3, 1, 0.41, 2.82, 1 },
        { 4, 2, 0.45, 2.82, 1 },
        { 5, 1, 0.44, 2.85, 2 },
        { 5, 3, 0.48, 2.91, 1 },
        { 6, 4, 0.56, 2.85, 2 },
    };
    for (const Case& c : cases) {
        LoadedStage loaded(c.stage);
        const Enemy& e = world.enemies[c.slot];
        double base = stageInfo(c.stage)->speedBase[size_t(e.look - 1)];
        EXPECT_EQ(e.speed, float(c.slot * 0.04 + base)) << c.stage << "/" << c.slot;
        EXPECT_NEAR(e.speed, c.speed, 1e-6);
        EXPECT_EQ(e.bounceSpeed, float(c.bounce));
        EXPECT_EQ(int32_t(e.behaviour), c.behaviour);
        EXPECT_EQ(e.active, 1);
        EXPECT_EQ(e.motion, EnemyMotion::CHASING);
    }
    LoadedStage six(6);
    EXPECT_EQ(world.enemies[4].active, 1) << "stage 6 is the only one with four enemies";
    LoadedStage five(5);
    EXPECT_EQ(world.enemies[4].active, 0);
}

TEST(StageLoading, WeatherOnlyAtFullDetail)
{
    auto countKind = [](EffectKind kind) {
        int n = 0;
        for (int i = 1; i <= EFFECT_SLOTS; ++i)
            n += world.effects[i].active == 1 && world.effects[i].kind == kind;
        return n;
    };
    {
        LoadedStage loaded(6);
        EXPECT_EQ(countKind(EffectKind::WEATHER), 60);
        EXPECT_EQ(countKind(EffectKind::FAR_WEATHER), 30);
        for (int i = 1; i <= 90; ++i)
            EXPECT_EQ(world.effects[i].homeX, int32_t(world.effects[i].x))
                << "snow returns to where it started";
    }
    LoadedStage stripped(4, DetailLevel::STRIPPED);
    EXPECT_EQ(countKind(EffectKind::WEATHER) + countKind(EffectKind::FAR_WEATHER), 0);
}

TEST(StageLoading, StripItemsWrapPastTheirLeftEnd)
{
    LoadedStage loaded(1);
    initStripItems();
    EXPECT_EQ(world.stripItems[6].y, 108.0f);
    EXPECT_EQ(world.stripItems[40].speed, 2.4f);
    game.wavePhase = 1;
    world.stripItems[1].x = -98.5f; // speed 1.0: -99.5 after its step
    world.stripItems[2].x = -98.0f; // -99 after its step: stays
    updateStripItems(sceneryOf(1));
    EXPECT_EQ(world.stripItems[1].x, 400.5f);
    EXPECT_EQ(world.stripItems[2].x, -99.0f);
    game.stage = 3;
    initStripItems();
    EXPECT_EQ(world.stripItems[1].y, 130.0f) << "28 pixels lower on stage 3";
}

TEST(StageLoading, StagesOutsideTheCatalogueLoadNothing)
{
    LoadedStage loaded(2);
    float heroX = world.hero.x;
    for (int32_t stage : { 0, 7, -3 }) {
        game.stage = stage;
        loadStage(LOAD_ENTER);
        EXPECT_EQ(world.hero.x, heroX);
    }
}
