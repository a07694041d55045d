/*
 * Checks the counters that time the animations: ticks that run in cycles and the phases that step
 * when a tick reaches a set value. The small counting rules come first, then whole runs of
 * updatePhases on the shared game state. Each run copies the state before a frame and compares it
 * afterwards, so a step is seen as a changed value. The first frame is a special case, because
 * most phases leave 0 there whatever their tick.
 */
#include <gtest/gtest.h>

#include "shell/phases.h"
#include "state/counting.h"
#include "state/game_state.h"
#include "support/shared_state.h"

class Phases : public SharedStateTest
{
};

TEST_F(Phases, CountingRules)
{
    // Counting starts at 1: a value at its limit goes back to 1, and 0 serves as the state before
    // the first step, so it also leads to 1.
    EXPECT_EQ(stepThrough(14, 14), 1);
    EXPECT_EQ(stepThrough(0, 12), 1);
    EXPECT_EQ(toggle(0), 1);
    EXPECT_EQ(toggle(1), 2);
    EXPECT_EQ(toggle(2), 1);
    EXPECT_EQ(cycle(4), 1);
    EXPECT_EQ(cycle(0), 1);
    const int32_t offsets[] = { 0, 1, 0, -1 };
    for (int32_t phase = 1; phase <= 4; ++phase)
        EXPECT_EQ(bobOffset(phase, 9), offsets[phase - 1]);
    EXPECT_EQ(bobOffset(0, 9), 9) << "any other phase keeps the offset";
}

TEST_F(Phases, EachPhaseChangesOncePerCycleOfItsTick)
{
    game.stage = 1;
    updatePhases();
    EXPECT_EQ(game.animTick, 1);
    for (int32_t phase : { game.wavePhase, game.enemyWalkPhase1, game.enemyWalkPhase2, game.enemyWalkPhase3,
             game.slowToggle, game.heroWalkPhase })
        EXPECT_EQ(phase, 1) << "phases leave 0 on the first frame";
    EXPECT_EQ(game.bobPhase1, 0) << "bob phases wait for their tick";
    int waveChanges = 0, walk1Changes = 0, walk3Changes = 0;
    // The wave steps at tick 10 of a 14-frame cycle, on frames 10, 24 and so on to 136, which
    // makes 10. The third walk phase follows a 10-frame tick, on frames 7, 17 and on to 137, which
    // makes 14.
    for (int frame = 2; frame <= 140; ++frame) {
        GameState before = game;
        updatePhases();
        waveChanges += before.wavePhase != game.wavePhase;
        walk1Changes += before.enemyWalkPhase1 != game.enemyWalkPhase1;
        walk3Changes += before.enemyWalkPhase3 != game.enemyWalkPhase3;
    }
    EXPECT_EQ(waveChanges, 10);
    EXPECT_EQ(walk1Changes, 10);
    EXPECT_EQ(walk3Changes, 14);
}

TEST_F(Phases, SlowedEnemiesStepTheirLegsEveryOtherCycle)
{
    game.stage = 1;
    game.slowActive = 1;
    int walkChanges = 0, heroChanges = 0;
    // 280 frames hold 20 cycles of 14 and 28 of 10. Half of the 20 plus the first frame gives 11
    // steps for the enemies, and 28 plus the first gives 29 for the hero.
    for (int frame = 1; frame <= 280; ++frame) {
        GameState before = game;
        updatePhases();
        walkChanges += before.enemyWalkPhase1 != game.enemyWalkPhase1;
        heroChanges += before.heroWalkPhase != game.heroWalkPhase;
    }
    EXPECT_EQ(walkChanges, 11) << "the first frame's 0 -> 1, then every other 14-frame cycle";
    EXPECT_EQ(heroChanges, 29) << "the hero is not slowed: 0 -> 1, then every 10 frames";
}

TEST_F(Phases, EachPhaseStepsWhenItsTickReachesItsValue)
{
    struct Rule {
        const char* name;
        // Pointers to members let one loop read any phase with its tick from both the old and the
        // new state.
        int32_t GameState::*phase;
        int32_t GameState::*tick;
        int32_t at;
    };
    const Rule rules[] = {
        { "wavePhase", &GameState::wavePhase, &GameState::animTick, 10 },
        { "enemyWalkPhase1", &GameState::enemyWalkPhase1, &GameState::animTick, 7 },
        { "enemyWalkPhase2", &GameState::enemyWalkPhase2, &GameState::animTick12, 7 },
        { "enemyWalkPhase3", &GameState::enemyWalkPhase3, &GameState::animTick10, 7 },
        { "heroWalkPhase", &GameState::heroWalkPhase, &GameState::animTick10, 7 },
        { "bobPhase1", &GameState::bobPhase1, &GameState::animTick, 11 },
        { "bobPhase2", &GameState::bobPhase2, &GameState::animTick, 5 },
        { "bobPhase3", &GameState::bobPhase3, &GameState::animTick, 7 },
    };
    game.stage = 1;
    updatePhases(); // the first frame takes every phase from 0
    // 420 is the lowest number that 10, 12 and 14 all divide, so cycles of these lengths line up
    // again after it; the run covers that span twice. Frame 1 stays out because its steps from 0
    // match no tick.
    for (int frame = 2; frame <= 2 * 420; ++frame) {
        GameState before = game;
        updatePhases();
        for (const Rule& r : rules)
            ASSERT_EQ(game.*r.phase != before.*r.phase, game.*r.tick == r.at)
                << r.name << ", frame " << frame;
    }
}
