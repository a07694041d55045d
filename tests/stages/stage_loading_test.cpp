/*
 * Loads stages and checks the hero, enemies, scenery, effects and counters they leave in the
 * shared world and game state. Entering a stage gives everything its starting values, while a
 * restart resets the play but keeps food, decorations and progress. Because that state is global,
 * tests that compare several stages either reset it between loads or look only at values each load
 * sets. Some tests then play frames or step the strip to see the loaded speeds at work.
 */
#include <gtest/gtest.h>

#include "display/playfield.h"
#include "platform/binary_io.h"
#include "shell/play_frame.h"
#include "stages/stage_catalogue.h"
#include "stages/stage_loading.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "support/headless_run.h"
#include "support/loaded_stage.h"
#include "support/shared_state.h"
#include "support/test_support.h"

namespace
{

class StageLoading : public SharedStateTest
{
};

// The hero as every load puts it at the stage's start.
void expectHeroAtStart(const Hero& h, float x, float y, Facing facing)
{
    // Lives and score are not checked here, since a restart keeps them; the caller compares those
    // itself.
    EXPECT_EQ(h.x, x);
    EXPECT_EQ(h.y, y);
    EXPECT_EQ(h.walkSpeed, 0.8f);
    EXPECT_EQ(h.inPlay, 1);
    EXPECT_EQ(h.vy, 0.0f);
    EXPECT_EQ(h.frame, 1);
    EXPECT_EQ(h.facing, facing);
    EXPECT_EQ(h.motion, HeroMotion::WALKING);
    EXPECT_EQ(h.deathTimer, 0);
}

// Slots are numbered from 1, and each match adds 1 to the count. The active flag is tested too, so
// a kind still written in an idle slot is not counted.
int countEffects(EffectKind kind)
{
    int n = 0;
    for (int i = 1; i <= EFFECT_SLOTS; ++i)
        n += world.effects[i].active == 1 && world.effects[i].kind == kind;
    return n;
}

// Frames between two changes of the slow toggle, once it has settled.
int slowToggleBeat()
{
    // Three changes are needed to measure the gap between the second and third: changes at frames
    // 9, 23 and 37 give 14. The first gap is ignored because the toggle may start partway through
    // a beat. Fewer than three changes in 60 frames give 0, which matches no expected beat.
    std::vector<int> changes;
    for (int frame = 1; frame <= 60 && changes.size() < 3; ++frame) {
        int32_t before = game.slowToggle;
        playFrame();
        if (game.slowToggle != before)
            changes.push_back(frame);
    }
    return changes.size() == 3 ? changes[2] - changes[1] : 0;
}

} // namespace

// What each stage is given when it is entered, in the numbers the game is built on.
TEST_F(StageLoading, EachStageStartsWithItsOwnValues)
{
    struct Case {
        float heroX, heroY;
        Facing facing;
        int32_t scrollY;
        int32_t foodFrame, popFrame;
        int enemies;
        float stripStep; // how far strip piece 1 moves in a frame; 0: no strip
        float stripY; // where strip piece 1 stands after entering
        int beat; // frames between two changes of the slow toggle
    };
    // Row 0 is stage 1. The scroll follows the hero's height: y 142 gives 142 - 100 = 42, y 1 is
    // held at -29 and y 236 at 90. The beat shortens every two stages, from 14 to 12 to 10.
    const Case cases[] = {
        { 141, 142, Facing::RIGHT, 42, 14, 28, 3, 1.0f, 102, 14 },
        { 220, 236, Facing::RIGHT, 90, 15, 29, 3, 0, 102, 14 },
        { 220, 1, Facing::LEFT, -29, 14, 28, 3, 0.5f, 130, 12 },
        { 150, 189, Facing::RIGHT, 89, 15, 29, 3, 0, 102, 12 },
        { 80, 236, Facing::LEFT, 90, 14, 28, 3, 0, 102, 10 },
        { 230, 142, Facing::RIGHT, 42, 15, 29, 4, 0, 102, 10 },
    };
    for (int stage = 1; stage <= STAGE_COUNT; ++stage) {
        const Case& c = cases[stage - 1];
        SCOPED_TRACE("stage " + std::to_string(stage));
        // Without the reset, a value that one stage's load failed to set could pass on what the
        // stage before left there.
        resetSharedState();
        game.stage = 1;
        initStripItems(); // as a new game places them
        LoadedStage loaded(stage, LOAD_ENTER);
        EXPECT_EQ(world.hero.x, c.heroX);
        EXPECT_EQ(world.hero.y, c.heroY);
        EXPECT_EQ(world.hero.facing, c.facing);
        EXPECT_EQ(game.scrollY, c.scrollY);
        EXPECT_EQ(world.hero.motion, HeroMotion::WALKING);
        EXPECT_EQ(world.hero.walkSpeed, 0.8f);
        EXPECT_EQ(game.podFrame[0], 16);
        EXPECT_EQ(game.podFrame[1], 16);
        EXPECT_EQ(world.foodFrame, c.foodFrame);
        EXPECT_EQ(world.foodPopFrame, c.popFrame);
        int active = 0;
        // Every record is counted, not just the stage's own, so an extra active enemy would show.
        for (int i = 1; i <= ENEMY_RECORDS; ++i)
            active += world.enemies[i].active;
        EXPECT_EQ(active, c.enemies);
        EXPECT_EQ(world.stripItems[1].y, c.stripY);
        // The position is taken before the frame and the new one subtracted from it, so a move to
        // the left gives a positive step.
        float x = world.stripItems[1].x;
        playFrame();
        EXPECT_EQ(x - world.stripItems[1].x, c.stripStep);
        // This comes last because it plays up to 60 more frames, which move the state away from
        // what entering gave.
        EXPECT_EQ(slowToggleBeat(), c.beat);
    }
}

// A restart after a lost life puts the play back to the stage's start but keeps
// the food, the decorations and the game's progress.
TEST_F(StageLoading, EveryLoadResetsThePlayAndARestartKeepsTheFood)
{
    LoadedStage loaded(3, LOAD_ENTER);
    // From here to the load, each field the restart must reset gets a value unlike the one
    // expected afterwards, so one it forgets will show. The food, lives, score, stage and
    // decoration values must instead come through unchanged.
    world.food[2].alive = 0;
    game.foodEaten = 1;
    game.stage = 3;
    world.hero.lives = 2;
    world.hero.score = 815;
    // None of this stage's puffs starts at -55 (they start at 21, -30 and -80), so placing the
    // decorations anew would be noticed.
    world.decorItems[1].y = -55;
    world.effects[100].active = 1;
    // The stage has three enemies, so record 5 is one that the load must switch off rather than
    // fill.
    world.enemies[5].active = 1;
    world.enemies[2].x = 7;
    world.pickup = { .active = 1, .timer = 321 };
    game.slowActive = 1, game.slowTimer = 400;
    game.gameOver = 1, game.clearTimer = 150, game.stageCleared = 1;
    game.podCount = { 3, 2 }, game.podFrame = { 27, 20 };
    game.gravity = 0, game.enemyPodGravity = 0, game.scrollY = 5;
    Hero& dirty = world.hero;
    dirty.x = 3, dirty.y = 4, dirty.walkSpeed = 0, dirty.inPlay = 0, dirty.vy = 2, dirty.frame = 17;
    dirty.facing = Facing::RIGHT, dirty.motion = HeroMotion::FALLING, dirty.deathTimer = 300;
    world.hero.lives = 2, world.hero.score = 815;
    setSettingDefaults();
    // The name must be set before the load, which is what puts the palette on the display.
    settings.paletteFile = "BRIGHT.PAL";
    loadStage(LOAD_RESTART);

    EXPECT_EQ(world.effects[100].active, 0);
    EXPECT_EQ(world.enemies[5].active, 0);
    EXPECT_EQ(world.enemies[2].x, 70.0f);
    EXPECT_EQ(world.pickup.active, 0);
    EXPECT_EQ(world.pickup.timer, 0);
    EXPECT_EQ(game.slowActive, 0);
    EXPECT_EQ(game.slowTimer, 0);
    EXPECT_EQ(game.gameOver, 0);
    EXPECT_EQ(game.clearTimer, 0);
    EXPECT_EQ(game.stageCleared, 0);
    EXPECT_EQ(game.podCount, (std::array<int32_t, 2> { 0, 0 }));
    EXPECT_EQ(game.podFrame, (std::array<int32_t, 2> { 16, 16 }));
    EXPECT_EQ(game.gravity, float(0.02));
    EXPECT_EQ(game.enemyPodGravity, float(0.015));
    EXPECT_EQ(game.scrollY, -29);
    const Hero& h = world.hero;
    expectHeroAtStart(h, 220, 1, Facing::LEFT);
    // Kept by a restart:
    EXPECT_EQ(world.food[2].alive, 0);
    EXPECT_EQ(game.foodEaten, 1);
    EXPECT_EQ(game.foodTotal, 24);
    EXPECT_EQ(world.decorItems[1].y, -55.0f);
    EXPECT_EQ(h.lives, 2);
    EXPECT_EQ(h.score, 815);
    EXPECT_EQ(game.stage, 3);
    // The palette is the one the settings name, whatever the pictures brought.
    std::vector<uint8_t> bright = fileBytes("BRIGHT.PAL");
    // The file holds one 32-bit number per entry, four bytes apart, so entry 3 is read at byte 12.
    ByteReader entries(bright);
    for (int i = 0; i < PALETTE_SIZE; ++i)
        ASSERT_EQ(display().paletteEntry(i), entries.i32(size_t(i) * 4)) << "entry " << i;
}

TEST_F(StageLoading, FirstScrollFollowsTheHeroStartHeight)
{
    // -29 up to y 70; y - 100 rounded, halves to even, below 190; 90 from there.
    const std::pair<float, int32_t> cases[]
        = { { 1, -29 }, { 70, -29 }, { 70.5f, -30 }, { 71, -29 }, { 100.5f, 0 }, { 101.5f, 2 }, { 142, 42 },
              { 189.5f, 90 }, { 189.25f, 89 }, { 190, 90 }, { 300, 90 } };
    // The halves show the rounding: 70.5 - 100 = -29.5 goes to -30, 0.5 goes to 0 and 1.5 to 2.
    // The scroll therefore dips by one just past y 70 and is back at -29 at y 71.
    for (auto [heroY, scroll] : cases)
        EXPECT_EQ(startScrollY(heroY, 90), scroll) << "hero y " << heroY;
}

TEST_F(StageLoading, DecorationsAreTheForestsFlyersAndTheVolcanosSmoke)
{
    {
        // The inner block ends this loaded stage before the state is reset and the next stage is
        // loaded.
        LoadedStage forest(2, LOAD_ENTER);
        for (int i = 1; i <= 5; ++i) {
            const DecorItem& d = world.decorItems[i];
            EXPECT_TRUE(d.y >= 1 && d.y <= 170 && d.x >= 1 && d.x <= 310) << "flyer " << i;
            EXPECT_TRUE(d.layer == 1 || d.layer == 2);
            EXPECT_TRUE(d.frame == 0 || d.frame == 4);
            // The casts matter: 0.6 as a double is not the same number as 0.6 rounded to a float,
            // so a stored float would not equal it.
            EXPECT_TRUE(d.speed == float(0.6) || d.speed == float(0.7) || d.speed == float(0.8)) << d.speed;
        }
    }
    // The reset clears the forest's five flyers; otherwise the fourth could still stand in the
    // slot that the last check expects to be empty.
    resetSharedState();
    LoadedStage volcano(3, LOAD_ENTER);
    const float startY[] = { 21, -30, -80 };
    for (int i = 1; i <= 3; ++i) {
        const DecorItem& d = world.decorItems[i];
        EXPECT_EQ(d.x, 70.0f);
        EXPECT_EQ(d.y, startY[i - 1]);
        EXPECT_EQ(d.frame, 37);
        EXPECT_TRUE(d.riseSpeed == float(0.3) || d.riseSpeed == float(0.4) || d.riseSpeed == float(0.5));
    }
    EXPECT_EQ(world.decorItems[4].frame, 0) << "three smoke puffs only";
}

// Each row loads its stage afresh and looks at one enemy. For stage 2, slot 2 the speed is 2 x
// 0.04 + 0.3 = 0.38, so enemies with the same base still differ by slot.
TEST_F(StageLoading, EnemySpeedsAreComputedInDoubleAndStoredAsFloats)
{
    // speed = 0.04 x slot + the base of its look on its world; the bounce is the look's.
    struct Case {
        int stage, slot;
        double base;
        double bounce;
        EnemyBehaviour behaviour;
    };
    // Rows with the same base share a bounce too: 0.3 goes with 2.96, 0.37 with 2.82, and 0.4 with
    // 2.85 and the pod users.
    const Case cases[] = {
        { 1, 1, 0.21, 2.83, EnemyBehaviour::CHASER },
        { 1, 3, 0.3, 2.96, EnemyBehaviour::CHASER },
        { 2, 2, 0.3, 2.96, EnemyBehaviour::CHASER },
        { 3, 1, 0.37, 2.82, EnemyBehaviour::CHASER },
        { 4, 2, 0.37, 2.82, EnemyBehaviour::CHASER },
        { 5, 1, 0.4, 2.85, EnemyBehaviour::POD_USER },
        { 5, 3, 0.36, 2.91, EnemyBehaviour::CHASER },
        { 6, 4, 0.4, 2.85, EnemyBehaviour::POD_USER },
    };
    for (const Case& c : cases) {
        LoadedStage loaded(c.stage);
        const Enemy& e = world.enemies[c.slot];
        // The sum is made in double and rounded once at the end. Rounding the parts to float first
        // could land on a neighbouring float and fail this exact comparison.
        EXPECT_EQ(e.speed, float(c.slot * 0.04 + c.base)) << c.stage << "/" << c.slot;
        EXPECT_EQ(e.bounceSpeed, float(c.bounce));
        EXPECT_EQ(e.behaviour, c.behaviour);
        EXPECT_EQ(e.active, 1);
        EXPECT_EQ(e.dir, Facing::RIGHT);
        EXPECT_EQ(e.motion, EnemyMotion::CHASING);
    }
    // Reads no game state: it shows that the sum for slot 3, rounded to float, is the same number
    // as a plain 0.42.
    EXPECT_EQ(float(3 * 0.04 + 0.3), float(0.42));
}

TEST_F(StageLoading, WeatherOnlyAtFullDetail)
{
    {
        LoadedStage loaded(6);
        EXPECT_EQ(countEffects(EffectKind::WEATHER), 60);
        EXPECT_EQ(countEffects(EffectKind::FAR_WEATHER), 30);
        // The 60 near and 30 far flakes fill slots 1 to 90.
        for (int i = 1; i <= 90; ++i) {
            // The home column is the start cut to a whole number, so a flake starting at 17.6 has
            // home 17.
            EXPECT_EQ(world.effects[i].homeX, int32_t(world.effects[i].x))
                << "snow returns to where it started";
            EXPECT_TRUE(world.effects[i].x >= 5 && world.effects[i].x <= 414);
        }
    }
    LoadedStage stripped(4, LOAD_RESTART, DetailLevel::STRIPPED);
    // Neither count can be negative, so a sum of 0 means that both kinds are absent.
    EXPECT_EQ(countEffects(EffectKind::WEATHER) + countEffects(EffectKind::FAR_WEATHER), 0);
}

TEST_F(StageLoading, StripItemsWrapPastTheirLeftEnd)
{
    LoadedStage loaded(1);
    // Puts the pieces back at their first places, so the figures below do not depend on what the
    // load did to them.
    initStripItems();
    EXPECT_EQ(world.stripItems[6].y, 108.0f);
    EXPECT_EQ(world.stripItems[40].speed, 2.4f);
    game.wavePhase = 1;
    world.stripItems[1].x = -98.5f; // speed 1.0: -99.5 after its step
    world.stripItems[2].x = -98.0f; // -99 after its step: stays
    updateStripItems(sceneryOf(1));
    // Piece 1 ends its step at -99.5, past the limit, and reappears 500 further right at 400.5.
    // Piece 2 stops exactly on -99 and is left there, so the wrap begins beyond that point, not at
    // it.
    EXPECT_EQ(world.stripItems[1].x, 400.5f);
    EXPECT_EQ(world.stripItems[2].x, -99.0f);
}

TEST_F(StageLoading, StagesOutsideTheCatalogueLoadNothing)
{
    LoadedStage loaded(2);
    // Stage 2's hero position serves as the marker: a load that did anything to the hero's column
    // would change it.
    float heroX = world.hero.x;
    for (int32_t stage : { 0, 7, -3 }) {
        // The load takes its stage number from the game state, so the bad number is planted there
        // first. 0 and 7 lie just outside the catalogue and -3 is well below it.
        game.stage = stage;
        loadStage(LOAD_ENTER);
        EXPECT_EQ(world.hero.x, heroX);
    }
}
