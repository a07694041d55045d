/*
 * Runs the food, pickup and effect rules on the shared world and game records. Each test writes
 * the records it needs, calls an actor function such as tryEat, checkContacts, updatePickup or
 * updateEffects, and reads the outcome back from the same records. Since effects go into the
 * lowest free record, the tests can tell by number which record a pop or a star landed in.
 */
#include <gtest/gtest.h>
#include <map>

#include "actors/contacts.h"
#include "actors/effects.h"
#include "actors/food.h"
#include "actors/pickup.h"
#include "state/game_state.h"
#include "support/play_fixture.h"

namespace
{

class Food : public PlayTest
{
protected:
    // Food in cell (column, row) as the pickup file places it.
    void placeFood(int index, int column, int row)
    {
        // The whole record is replaced, so an item eaten in an earlier case is alive again. Column
        // 3, row 2 gives x 107, y 106.
        world.food[index]
            = { .x = float(32 * column + 11), .y = float(47 * row + 12), .alive = 1, .bobGroup = 1 };
    }
};

} // namespace

// A walking hero eats the food of its level from x 32c - 4 to 32c + 16, both
// exclusive; from a pod it reaches the end columns as it flies past.
TEST_F(Food, EatenWithinReachOfTheHero)
{
    struct Case {
        float x, y;
        bool eaten;
    };
    // The bounds are tried in pairs half a pixel apart, the miss exactly on the bound: x 92 misses
    // where 92.5 eats.
    const Case cases[] = {
        { 92.5f, 95, true }, // column 3: x from 92 to 112
        { 92, 95, false },
        { 111.5f, 95, true },
        { 112, 95, false },
        { 100, 48, false }, // a level above
        { 100, 78.5f, true }, // the item at y 106: hero y from 78 to 98, exclusive
        { 100, 78, false },
        { 100, 97.5f, true },
        { 100, 98, false },
    };
    game.foodTotal = 2;
    placeFood(2, 9, 0);
    for (const Case& c : cases) {
        // Placed afresh for each case, as a hit leaves the record eaten and would make the next
        // case look like a hit too.
        placeFood(1, 3, 2);
        world.hero.x = c.x, world.hero.y = c.y;
        tryEat(1);
        EXPECT_EQ(world.food[1].alive == 0, c.eaten) << c.x << "," << c.y;
    }
    // By the same reach, column 9 takes hero x from 284 to 304 and row 0 takes hero y from -16 to
    // 4, so (286, 2) is inside both.
    world.hero.x = 286, world.hero.y = 2; // riding the right pod past row 0
    tryEat(2);
    EXPECT_EQ(world.food[2].alive, 0) << "column 9 from the right pod";
}

TEST_F(Food, EatingScoresAndTheLastItemClearsTheStageWithFiveStars)
{
    // Two items, so that the first is an ordinary meal and only the second clears the stage.
    game.foodTotal = 2;
    placeFood(1, 3, 2);
    placeFood(2, 5, 2);
    world.hero.x = 100, world.hero.y = 95, world.hero.facing = Facing::LEFT;
    // Starting above zero shows that the 15 points are added to the score, not stored over it.
    world.hero.score = 100;
    tryEat(1);
    EXPECT_EQ(world.hero.score, 115);
    EXPECT_EQ(game.foodEaten, 1);
    const Effect& pop = world.effects[1];
    EXPECT_EQ(pop.active, 1);
    EXPECT_EQ(pop.kind, EffectKind::FOOD_POP);
    EXPECT_EQ(pop.x, 107.0f);
    EXPECT_EQ(pop.y, 106.0f);
    EXPECT_EQ(pop.life, 500);
    EXPECT_EQ(pop.vy, 1.0f);
    EXPECT_EQ(pop.dir, 2) << "it jumps and drifts back, against the hero's walk";
    // The cast is needed: the field is a float, and the double 0.2 would not compare equal to it.
    EXPECT_EQ(pop.drift, float(0.2));
    EXPECT_EQ(game.clearTimer, 0);
    // Item 2 lies at x 171, within reach from 156 to 176.
    world.hero.x = 164;
    tryEat(2);
    EXPECT_EQ(game.foodEaten, 2);
    EXPECT_EQ(game.stageCleared, 1);
    EXPECT_EQ(game.clearTimer, 20);
    EXPECT_EQ(world.hero.x, 160.0f) << "a step back for the dance";
    struct Star {
        float x, y;
        int32_t dir;
        float drift;
    };
    const Star stars[] = { { 169, 105, 1, float(0.2) }, { 169, 105, 2, float(0.2) },
        { 167, 100, 1, float(0.2) }, { 171, 100, 2, float(0.2) }, { 169, 98, 0, 0 } };
    for (int i = 0; i < 5; ++i) {
        // updateEffects never runs here, so the pops of both items still hold records 1 and 2, and
        // the five stars fill 3 to 7 in the order they are spawned.
        const Effect& e = world.effects[3 + i];
        EXPECT_EQ(e.active, 1) << "star " << i;
        EXPECT_EQ(e.kind, EffectKind::SPARK) << "star " << i;
        EXPECT_EQ(e.life, 500) << "star " << i;
        EXPECT_EQ(e.vy, float(1.5)) << "star " << i;
        EXPECT_EQ(e.x, stars[i].x) << "star " << i;
        EXPECT_EQ(e.y, stars[i].y) << "star " << i;
        EXPECT_EQ(e.dir, stars[i].dir) << "star " << i;
        EXPECT_EQ(e.drift, stars[i].drift) << "star " << i;
    }
}

TEST_F(Food, EatenFoodCountsEvenWithEveryEffectSlotBusy)
{
    // With records 1 to 100 taken, spawnEffect answers 0 and the pop is dropped; the score and the
    // count must not hang on it.
    for (int i = 1; i <= EFFECT_SLOTS; ++i)
        spawnEffect(EffectKind::WEATHER, 0, 0, 500, 0, 0, 1);
    // More items than the one eaten, so the clearing of the stage stays out of this test.
    game.foodTotal = 3;
    placeFood(1, 3, 2);
    world.hero.x = 100, world.hero.y = 95;
    tryEat(1);
    EXPECT_EQ(world.hero.score, 15);
    EXPECT_EQ(game.foodEaten, 1);
}

// After the skip pickup the food left stays on screen; eating it scores, but the
// stage stays skipped: no stars, no clearing bonus, no fresh wait.
TEST_F(Food, FoodLeftAfterASkipDoesNotTurnItIntoAClear)
{
    game.foodTotal = 3;
    // A skip leaves the count already at the total while an item is still alive; stageCleared at 0
    // is what tells it from a real clear.
    game.foodEaten = 3;
    game.stageCleared = 0;
    // Neither 0 nor the 20 that a clear sets, so a restarted wait would show.
    game.clearTimer = 90;
    placeFood(1, 3, 2);
    world.hero.x = 100, world.hero.y = 95;
    tryEat(1);
    EXPECT_EQ(world.hero.score, 15);
    EXPECT_EQ(game.foodEaten, 3);
    EXPECT_EQ(game.stageCleared, 0);
    EXPECT_EQ(game.clearTimer, 90);
    // A clear would have moved the hero 4 pixels, as it does from 164 to 160 above.
    EXPECT_EQ(world.hero.x, 100.0f);
}

// The pickup shows up 1501 frames into a stage, stays 501, and comes back 1501
// later, never in an end column nor on the bottom row.
TEST_F(Food, ThePickupComesAndGoesOnItsTimer)
{
    std::vector<std::pair<int, bool>> changes;
    std::map<int32_t, int> kinds;
    bool placedWell = true;
    // One round is 501 frames shown and 1501 hidden, 2002 in all, so 40000 frames hold 20
    // appearances, the last at frame 39539.
    for (int frame = 1; frame <= 40000; ++frame) {
        int32_t before = world.pickup.active;
        // Emptied every frame, so the size checked below counts this frame's sounds alone.
        play.sounds.clear();
        updatePickup(play);
        EXPECT_EQ(play.sounds.size(), world.pickup.active > before ? 1u : 0u) << "heard as it comes out";
        if (world.pickup.active != before) {
            changes.push_back({ frame, world.pickup.active == 1 });
            const SpecialPickup& p = world.pickup;
            if (p.active == 1) {
                ++kinds[int32_t(p.kind)];
                // Undoes the placement x 32c + 6, y 47r + 10. The division drops remainders, so x
                // 110 would also give column 3; building the position again below, 102 for that
                // column, catches a pickup off the grid.
                int column = (int(p.x) - 6) / 32, row = (int(p.y) - 10) / 47;
                placedWell = placedWell && column >= 1 && column <= 8 && row >= 0 && row < game.mapLastRow
                    && p.x == float(32 * column + 6) && p.y == float(47 * row + 10);
                EXPECT_EQ(p.frame, int32_t(p.kind) + 18);
            }
        }
    }
    // An ASSERT, because the lines below index the list and must not run if it is too short.
    ASSERT_GE(changes.size(), 4u);
    EXPECT_EQ(changes[0], (std::pair { 1501, true }));
    EXPECT_EQ(changes[1], (std::pair { 2002, false }));
    EXPECT_EQ(changes[2], (std::pair { 3503, true }));
    EXPECT_TRUE(placedWell);
    // 2 in 20 skip, 6 give 500, 5 give 1000, 4 slow, 3 a life.
    int shown = 0;
    for (auto [kind, n] : kinds)
        shown += n;
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_GT(kinds[int32_t(PickupKind::SCORE_500)], kinds[int32_t(PickupKind::SKIP_STAGE)]);
    EXPECT_GT(shown, 15);
}

TEST_F(Food, EachPickupKindHasItsEffect)
{
    struct Case {
        PickupKind kind;
        int32_t score, lives, slowActive, slowTimer, foodEaten, clearTimer;
        SoundId sound;
    };
    const Case cases[] = {
        { PickupKind::SCORE_500, 500, 3, 0, 0, 0, 0, SoundId::PICKUP_500 },
        { PickupKind::SCORE_1000, 1000, 3, 0, 0, 0, 0, SoundId::PICKUP_1000 },
        { PickupKind::SLOW_ENEMIES, 0, 3, 1, 1000, 0, 0, SoundId::PICKUP_SLOW },
        { PickupKind::SKIP_STAGE, 0, 3, 0, 0, 5, 79, SoundId::PICKUP_SKIP },
        { PickupKind::EXTRA_LIFE, 0, 4, 0, 0, 0, 0, SoundId::PICKUP_LIFE },
    };
    for (const Case& c : cases) {
        // A loop gets no fresh fixture between cases, so the reset and SetUp are called by hand.
        // Together they give the 3 lives and the zeros that the expected values count from.
        resetSharedState();
        SetUp();
        // The skip raises foodEaten to this total, hence the 5 in its row; the other kinds leave
        // it at 0.
        game.foodTotal = 5;
        // The timer starts at 40 so that its return to 0 can be seen.
        world.pickup = { .x = 150, .y = 95 + 10, .active = 1, .kind = c.kind, .timer = 40 };
        world.hero.x = 150, world.hero.y = 95;
        play.sounds.clear();
        checkContacts(play);
        EXPECT_EQ(play.sounds, std::vector<SoundId> { c.sound });
        EXPECT_EQ(world.pickup.active, 0);
        EXPECT_EQ(world.pickup.timer, 0);
        EXPECT_EQ(world.hero.score, c.score);
        EXPECT_EQ(world.hero.lives, c.lives);
        EXPECT_EQ(game.slowActive, c.slowActive);
        EXPECT_EQ(game.slowTimer, c.slowTimer);
        EXPECT_EQ(game.foodEaten, c.foodEaten);
        EXPECT_EQ(game.clearTimer, c.clearTimer);
    }
    // Within 10 of the pickup's x - 1 and y - 12, and not while out of play.
    const std::tuple<float, float, bool> reach[]
        = { { 150, 83.5f, true }, { 150, 83, false }, { 150, 102.5f, true }, { 150, 103, false } };
    // With the pickup at y 105 the centre is 93, so hero y 83 and 103 are exactly 10 away and
    // miss.
    for (auto [x, y, taken] : reach) {
        world.pickup = { .x = 150, .y = 105, .active = 1, .kind = PickupKind::SCORE_500, .timer = 0 };
        world.hero.x = x, world.hero.y = y;
        checkContacts(play);
        EXPECT_EQ(world.pickup.active == 0, taken) << "hero y " << y;
    }
    world.pickup = { .x = 150, .y = 105, .active = 1, .kind = PickupKind::SCORE_500, .timer = 0 };
    world.hero.x = 140, world.hero.y = 95;
    checkContacts(play);
    EXPECT_EQ(world.pickup.active, 0) << "|140 - 150 + 1| < 10";
    world.pickup.active = 1;
    // |139 - 150 + 1| is 10, which is no longer below 10.
    world.hero.x = 139;
    checkContacts(play);
    EXPECT_EQ(world.pickup.active, 1);
    // Back within reach in both directions, so only inPlay can keep the pickup from being taken.
    world.hero.x = 150, world.hero.inPlay = 0;
    checkContacts(play);
    EXPECT_EQ(world.pickup.active, 1);
}

TEST_F(Food, ThePickupsKindByItsDraw)
{
    using enum PickupKind;
    const PickupKind kinds[20] = { SKIP_STAGE, SKIP_STAGE, SCORE_500, SCORE_500, SCORE_500, SCORE_500,
        SCORE_500, SCORE_500, SCORE_1000, SCORE_1000, SCORE_1000, SCORE_1000, SCORE_1000, SLOW_ENEMIES,
        SLOW_ENEMIES, SLOW_ENEMIES, SLOW_ENEMIES, EXTRA_LIFE, EXTRA_LIFE, EXTRA_LIFE };
    // Draws count from 1 and the table from 0: draws 1 and 2 skip, 3 to 8 give 500, 9 to 13 give
    // 1000, 14 to 17 slow, 18 to 20 give a life.
    for (int32_t draw = 1; draw <= 20; ++draw)
        EXPECT_EQ(pickupKindOfDraw(draw), kinds[draw - 1]) << "draw " << draw;
}

TEST_F(Food, PopsAndStarsFlyOffAndAreFreedBelowTheView)
{
    // A pop shows the frame the world holds for it, so the value set here must turn up in its
    // record.
    world.foodPopFrame = 29;
    int pop = spawnEffect(EffectKind::FOOD_POP, 100, 100, 500, 1.0f, 1, float(0.2));
    int star = spawnEffect(EffectKind::SPARK, 100, 100, 500, float(1.5), 2, float(0.2));
    std::vector<int32_t> starFrames;
    int frames = 0;
    // Ends when the star's record is freed; the limit stops the loop if that never happens.
    while (world.effects[star].active == 1 && frames < 1000) {
        updateEffects(play);
        ++frames;
        // Notes a frame only when it changes, so a star starting its frames over would add a
        // fourth entry.
        if (starFrames.empty() || starFrames.back() != world.effects[star].frame)
            starFrames.push_back(world.effects[star].frame);
    }
    EXPECT_EQ(world.effects[pop].frame, 29);
    EXPECT_EQ(starFrames, (std::vector<int32_t> { 32, 33, 34 }));
    EXPECT_EQ(world.effects[star].active, 0);
    // Taking scrollY off turns the playfield y into a height in the view. A freed record keeps its
    // last values, which is why they can still be read here.
    EXPECT_GT(world.effects[star].y - float(game.scrollY), 230.0f);
    EXPECT_LT(world.effects[pop].x, 100.0f) << "dir 1 drifts left";
    EXPECT_GT(world.effects[star].x, 100.0f) << "dir 2 drifts right";
}
