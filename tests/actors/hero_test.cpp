#include <cmath>
#include <gtest/gtest.h>

#include "actors/hero.h"
#include "platform/scan_codes.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "support/play_fixture.h"
#include "support/test_support.h"

namespace
{

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class HeroRules : public PlayTest
{
};

} // namespace

TEST_F(HeroRules, TurnsOnlyOnASingleArrow)
{
    struct Case {
        std::set<int> keys;
        Facing start, facing;
    };
    // Both arrows together count as none: the hero keeps its facing.
    const Case cases[] = {
        { {}, Facing::RIGHT, Facing::RIGHT },
        { {}, Facing::LEFT, Facing::LEFT },
        { { scan::LEFT }, Facing::RIGHT, Facing::LEFT },
        { { scan::RIGHT }, Facing::LEFT, Facing::RIGHT },
        { { scan::LEFT, scan::RIGHT }, Facing::RIGHT, Facing::RIGHT },
        { { scan::LEFT, scan::RIGHT }, Facing::LEFT, Facing::LEFT },
    };
    for (const Case& c : cases) {
        placeHero(150, 2, c.start);
        screen.held = c.keys;
        heroFrames(1);
        EXPECT_EQ(world.hero.facing, c.facing);
        // The hero needs no key to walk; even with nothing held it moves on the way it faces.
        EXPECT_EQ(world.hero.x, c.facing == Facing::RIGHT ? 150.8f : 149.2f) << "0.8 a frame";
        EXPECT_EQ(world.hero.frame, c.facing == Facing::RIGHT ? 1 : 5) << "walking phase 1";
    }
}

// Walking into a pit: a nudge of 4 forward, frame 9, vy -1, and the fall starts at
// the walking line; it lands one level lower.
TEST_F(HeroRules, FallsThroughAPitToTheNextLevel)
{
    // Seven rows of ten cells; the dot is the pit, in row 2, column 5.
    setMap(
        { "##########", "##########", "#####.####", "##########", "##########", "##########", "##########" });
    placeHero(140, 2, Facing::RIGHT);
    int frames = 0;
    while (world.hero.motion == HeroMotion::WALKING && frames < 100)
        heroFrames(1), ++frames;
    const Hero& h = world.hero;
    ASSERT_EQ(h.motion, HeroMotion::FALLING);
    EXPECT_EQ(play.sounds, std::vector<SoundId> { SoundId::FALL }) << "heard as the fall begins";
    // The back edge (x + 6, rounded) reached column 5 at x 153.6; then the nudge.
    EXPECT_EQ(frames, 17);
    // After 16 steps x is 152.8 and x + 6 rounds to 159, still column 4; the 17th makes it 159.6,
    // which rounds to 160, the first pixel of column 5. The nudge then gives 157.6.
    EXPECT_FLOAT_EQ(h.x, 140 + 17 * 0.8f + 4);
    EXPECT_EQ(h.frame, 9);
    EXPECT_EQ(h.vy, -1.0f);
    EXPECT_EQ(h.fallStartY, 95);
    // The count runs on from the walk, so the limit of 300 covers the walk and the fall together.
    while (h.motion == HeroMotion::FALLING && frames < 300)
        heroFrames(1), ++frames;
    EXPECT_EQ(h.motion, HeroMotion::WALKING);
    EXPECT_EQ(h.y, 142.0f) << "landed on the walking line of row 3";
}

// Stacked pits: starting from vy -1.0 with gravity 0.02 each arrival comes within
// the 1.2-pixel window, the hero landing on each line in turn.
TEST_F(HeroRules, AFallThroughStackedPitsLandsOnEveryLine)
{
    // Column 4 is open in rows 0 to 5; only row 6, with its line at y 283, stops the fall for
    // good.
    setMap(
        { "####.#####", "####.#####", "####.#####", "####.#####", "####.#####", "####.#####", "##########" });
    placeHero(120, 0, Facing::RIGHT);
    Hero& h = world.hero;
    std::vector<int32_t> starts;
    float worst = 0;
    for (int frame = 0; frame < 800 && !(h.motion == HeroMotion::WALKING && h.y == 283.0f); ++frame) {
        float before = h.y;
        int32_t start = h.fallStartY;
        bool falling = h.motion == HeroMotion::FALLING;
        heroFrames(1);
        // A landing shows in one of two ways: a new fallStartY when the next pit opens at once, or
        // a return to walking on solid ground.
        if (falling && (h.fallStartY != start || h.motion == HeroMotion::WALKING)) {
            // Where it would have stood without the snap to the line.
            float arrival = before - h.vy;
            worst = std::max(worst, std::fabs(arrival - float(start + 47)));
        }
        if (starts.empty() || starts.back() != h.fallStartY)
            starts.push_back(h.fallStartY);
    }
    EXPECT_EQ(h.motion, HeroMotion::WALKING);
    EXPECT_EQ(h.y, 283.0f) << "on the ground row";
    // The leading 0 is the value from before the first fall. The others are the lines of rows 0 to
    // 5, and the last fall, from 236, ends at 283 without starting another.
    EXPECT_EQ(starts, (std::vector<int32_t> { 0, 1, 48, 95, 142, 189, 236 }));
    EXPECT_LT(worst, 1.2f);
    // Together with the bound above, this shows how little room the window leaves; a change to
    // gravity or the starting speed can use it up.
    EXPECT_GT(worst, 1.0f) << "the closest arrival is about 1.1 pixels away";
}

// A walker turning round at a pit's edge stands on the tile its front edge is over
// when that tile holds from this side: codes 3, 4, 8, 9 walking right, 5 and above
// walking left.
TEST_F(HeroRules, TheFrontEdgeHoldsOnEndTiles)
{
    struct Case {
        const char* row2;
        float x; // walking left (then right), or right (then left), to here
        Facing first, turn;
        bool falls;
    };
    // In the first four rows the tile under test is in column 5, right of the pit, and in the last
    // four it is in column 3, left of it. After the turn the back edge is over the pit in column
    // 4, so only that tile can hold the hero.
    const Case cases[] = {
        { "####.3####", 140, Facing::LEFT, Facing::RIGHT, false },
        { "####.9####", 140, Facing::LEFT, Facing::RIGHT, false },
        { "####.1####", 140, Facing::LEFT, Facing::RIGHT, true },
        { "####.5####", 140, Facing::LEFT, Facing::RIGHT, true },
        { "###5.#####", 104, Facing::RIGHT, Facing::LEFT, false },
        { "###7.#####", 104, Facing::RIGHT, Facing::LEFT, false },
        { "###3.#####", 104, Facing::RIGHT, Facing::LEFT, true },
        { "###1.#####", 104, Facing::RIGHT, Facing::LEFT, true },
    };
    for (const Case& c : cases) {
        setMap(
            { "##########", "##########", c.row2, "##########", "##########", "##########", "##########" });
        // Far enough off to walk up to the spot: 38 steps take 170 to 139.6 and 74 to 104.4, each
        // just past its mark.
        placeHero(c.first == Facing::LEFT ? 170 : 74, 2, c.first);
        while (c.first == Facing::LEFT ? world.hero.x > c.x : world.hero.x < c.x)
            heroFrames(1);
        ASSERT_EQ(world.hero.motion, HeroMotion::WALKING) << c.row2 << ": the back edge still holds";
        screen.held = { c.turn == Facing::RIGHT ? scan::RIGHT : scan::LEFT };
        heroFrames(2);
        // A key left down would turn the next case's hero round before it reached its place.
        screen.held.clear();
        EXPECT_EQ(world.hero.motion == HeroMotion::FALLING, c.falls) << c.row2;
    }
}

TEST_F(HeroRules, NoFallBeginsOverTheEndColumns)
{
    // The pits are in columns 0 and 9 of row 2, right where the pods are.
    setMap(
        { "##########", "##########", ".########.", "##########", "##########", "##########", "##########" });
    for (auto [x, facing] : { std::pair { 40.0f, Facing::LEFT }, std::pair { 240.0f, Facing::RIGHT } }) {
        placeHero(x, 2, facing);
        // The x limits only end a walk that goes past the pods without being caught by one.
        while (world.hero.motion == HeroMotion::WALKING && world.hero.x > 5 && world.hero.x < 287)
            heroFrames(1);
        EXPECT_NE(world.hero.motion, HeroMotion::FALLING) << "from x " << x;
        EXPECT_EQ(world.hero.motion, HeroMotion::BOUNCING) << "it walked on into the pod";
        EXPECT_EQ(world.hero.x, facing == Facing::LEFT ? -2.0f : 286.0f);
    }
}

TEST_F(HeroRules, TheViewFollowsTheHero)
{
    struct Case {
        int32_t mode;
        float y;
        int32_t before, after;
    };
    // The view is the hero's y less 100, rounded: 142 gives 42, and 189.5 gives 89.5, whose even
    // neighbour is 90. In mode 0 it goes no further down than 90, so y 300 gives 90 as well.
    const Case cases[] = {
        { 0, 142, 0, 42 },
        { 0, 150.5f, 0, 50 }, // halves to even
        { 0, 189.5f, 0, 90 },
        { 0, 190, 7, 90 },
        { 0, 300, 7, 90 },
        { 0, 71, 7, -29 },
        { 0, 70, 7, 7 }, // limited: stops following near the top
        { 0, -27, -29, -29 },
        { 1, 70, 7, -30 }, // continuous: follows on up
        { 1, -27, 7, -127 },
    };
    for (const Case& c : cases) {
        settings.scrollMode = c.mode;
        placeHero(150, 2, Facing::RIGHT);
        world.hero.y = c.y;
        // Riding the left pod, the hero can be at any height, while a walker belongs on one of the
        // lines.
        world.hero.motion = HeroMotion::BOUNCING;
        world.hero.x = -2;
        world.hero.vy = 0.5f;
        // Where the view should stay put, the value set here differs from y less 100, so staying
        // and following cannot be mixed up.
        game.scrollY = c.before;
        heroFrames(1);
        EXPECT_EQ(game.scrollY, c.after) << "mode " << c.mode << ", y " << c.y;
    }
}

TEST_F(HeroRules, WalkingIntoACornerDropsOntoThePod)
{
    // One step of 0.8 takes 6.5 to 5.7, below 6, and 285.5 to 286.3; the hero is then set to the
    // pod's own x.
    for (auto [x, facing, podX] :
        { std::tuple { 6.5f, Facing::LEFT, -2.0f }, std::tuple { 285.5f, Facing::RIGHT, 286.0f } }) {
        placeHero(x, 5, facing);
        heroFrames(1);
        EXPECT_EQ(world.hero.motion, HeroMotion::BOUNCING);
        EXPECT_EQ(world.hero.x, podX);
        EXPECT_EQ(world.hero.vy, -1.0f - float(0.02)) << "dropping first, its ride begun in the same frame";
    }
    placeHero(6.9f, 5, Facing::LEFT);
    heroFrames(1);
    EXPECT_EQ(world.hero.motion, HeroMotion::WALKING) << "x 6.1 is not yet below 6";
}

TEST_F(HeroRules, OnceClearedItFreezesAndDancesByTheClearTimer)
{
    // Equal counts are what makes the stage count as cleared for the hero.
    game.foodEaten = game.foodTotal = 1;
    // Clear timer and expected frame. The samples fit a new picture every 10 ticks from 100 on, so
    // 115 falls in the second ten and shows 28. Picture 35 lasts from 180 to 209, and 13 is the
    // pose before and after.
    const std::pair<int32_t, int32_t> dance[]
        = { { 20, 13 }, { 99, 13 }, { 100, 27 }, { 115, 28 }, { 129, 29 }, { 130, 30 }, { 149, 31 },
              { 150, 32 }, { 169, 33 }, { 170, 34 }, { 180, 35 }, { 209, 35 }, { 210, 13 } };
    placeHero(150, 2, Facing::RIGHT);
    for (auto [timer, frame] : dance) {
        game.clearTimer = timer;
        heroFrames(1);
        EXPECT_EQ(world.hero.frame, frame) << "clearTimer " << timer;
    }
    EXPECT_EQ(world.hero.x, 150.0f) << "frozen where it stood";
    // A fall goes on to its end.
    world.hero.motion = HeroMotion::FALLING;
    // The fall starts on row 2's line, so it must end at 95 + 47 = 142, the line of row 3.
    world.hero.fallStartY = 95;
    world.hero.vy = -1;
    setMap(
        { "##########", "##########", "##########", "##########", "##########", "##########", "##########" });
    heroFrames(200);
    EXPECT_EQ(world.hero.y, 142.0f);
    EXPECT_EQ(world.hero.motion, HeroMotion::WALKING);
}

// The death animation: 150 frames, then it asks for a restart, or the end of the
// game; the loop does either.
TEST_F(HeroRules, DeathLastsOneHundredAndFiftyFrames)
{
    // One life is taken first, so 2 leaves 1 and asks for a restart, while 1 leaves none and ends
    // the game.
    for (int32_t lives : { 2, 1 }) {
        placeHero(150, 2, Facing::RIGHT);
        world.hero.lives = lives;
        loseLife(Facing::LEFT);
        EXPECT_EQ(world.hero.lives, lives - 1);
        // The hero stood at (150, 95); losing a life moves it 18 left and 14 up.
        EXPECT_EQ(world.hero.x, 132.0f);
        EXPECT_EQ(world.hero.y, 81.0f);
        EXPECT_EQ(world.hero.inPlay, 0);
        std::vector<int32_t> frames;
        int frame = 0;
        DeathOutcome outcome = DeathOutcome::NONE;
        // NONE means the animation is still running; the limit of 400 ends the loop if no outcome
        // comes.
        while (outcome == DeathOutcome::NONE && frame < 400) {
            outcome = updateDeath(play);
            ++frame;
            if (frames.empty() || frames.back() != world.hero.frame)
                frames.push_back(world.hero.frame);
        }
        EXPECT_EQ(frame, 150);
        EXPECT_EQ(frames, (std::vector<int32_t> { 15, 16, 17, 18 }));
        EXPECT_EQ(outcome, lives - 1 > 0 ? DeathOutcome::RESTART : DeathOutcome::GAME_OVER);
        EXPECT_EQ(world.hero.inPlay, 0) << "the actor only says what comes next";
        // This holds for the GAME_OVER outcome too: the flag is not raised by updateDeath.
        EXPECT_EQ(game.gameOver, 0);
    }
}
