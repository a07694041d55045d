#include <algorithm>
#include <gtest/gtest.h>

#include "actors/enemies.h"
#include "actors/hero.h"
#include "actors/pods.h"
#include "display/palette.h"
#include "display/sprite_frames.h"
#include "platform/scan_codes.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "support/play_fixture.h"
#include "support/test_support.h"

namespace
{

class Pods : public PlayTest
{
protected:
    // The hero dropping onto the left pod from its corner.
    void ontoLeftPod()
    {
        placeHero(-2, 5, Facing::LEFT);
        world.hero.motion = HeroMotion::BOUNCING;
        world.hero.vy = -1.0f;
        world.hero.y = 236;
    }

    // Frames until the hero next hits the pod, and the highest point on the way.
    int untilContact(float& top)
    {
        top = world.hero.y;
        for (int frame = 1; frame < 2000; ++frame) {
            heroFrames(1);
            top = std::min(top, world.hero.y);
            if (world.hero.motion == HeroMotion::POD_CONTACT || world.hero.inPlay == 0)
                return frame;
        }
        return 0;
    }
};

} // namespace

// Brown, blue, yellow, red: three contacts on one pod survive, the fourth kills.
TEST_F(Pods, EachContactTurnsThePodAndTheFourthKills)
{
    ontoLeftPod();
    float top = 0;
    std::vector<int32_t> colours;
    for (int contact = 1; contact <= 4 && world.hero.inPlay == 1; ++contact) {
        ASSERT_GT(untilContact(top), 0);
        heroFrames(1); // the pod rule
        colours.push_back(game.podCount[0]);
    }
    EXPECT_EQ(colours, (std::vector<int32_t> { 1, 2, 3, 3 }));
    EXPECT_EQ(world.hero.inPlay, 0) << "the fourth contact, on red, killed";
    EXPECT_EQ(world.hero.lives, 2);
    EXPECT_EQ(world.hero.facing, Facing::RIGHT) << "dying toward the middle";
}

TEST_F(Pods, AContactThrowsTheHeroAboveTheTopLevel)
{
    ontoLeftPod();
    float top = 0;
    untilContact(top);
    heroFrames(1);
    EXPECT_EQ(world.hero.vy, float(3.3) - float(0.02)) << "3.3 up, its ride begun in the same frame";
    untilContact(top);
    // 3.3 squared over twice the gravity is 272 pixels; taken a frame at a time
    // from a contact just below y 245 it is 270.6, so the top lies near -27.
    EXPECT_NEAR(top, -27, 3.0f);
    EXPECT_LT(top, -4.0f) << "high enough to step off on level 0";
}

TEST_F(Pods, AlternatingPodsNeverKills)
{
    for (int contact = 0; contact < 12; ++contact) {
        bool left = contact % 2 == 0;
        placeHero(left ? -2.0f : 286.0f, 5, Facing::LEFT);
        world.hero.motion = HeroMotion::POD_CONTACT;
        world.hero.y = 246;
        heroFrames(1);
        ASSERT_EQ(world.hero.inPlay, 1) << "contact " << contact;
        EXPECT_EQ(game.podCount, (std::array<int32_t, 2> { left ? 1 : 0, left ? 0 : 1 }));
        EXPECT_EQ(world.hero.motion, HeroMotion::BOUNCING);
    }
}

// Rising past a walking line with the arrow toward the stage held, the hero steps
// off there; holding both arrows, or any arrow while falling back, does nothing.
TEST_F(Pods, StepsOffOnlyRisingWithTheArrowTowardTheStage)
{
    struct Case {
        bool rightPod;
        std::set<int> keys;
        int level; // where it walks, -1: nowhere
    };
    const Case cases[] = {
        { false, { scan::RIGHT }, 5 },
        { true, { scan::LEFT }, 5 },
        { false, { scan::LEFT }, -1 },
        { false, { scan::LEFT, scan::RIGHT }, -1 },
        { true, { scan::RIGHT }, -1 },
    };
    for (const Case& c : cases) {
        placeHero(c.rightPod ? 286.0f : -2.0f, 5, Facing::LEFT);
        world.hero.motion = HeroMotion::POD_CONTACT;
        world.hero.y = 246;
        screen.held = c.keys;
        play.sounds.clear();
        for (int frame = 0; frame < 400 && world.hero.motion != HeroMotion::WALKING; ++frame)
            heroFrames(1);
        screen.held.clear();
        bool heard = std::count(play.sounds.begin(), play.sounds.end(), SoundId::STEP_OFF) == 1;
        EXPECT_EQ(heard, c.level >= 0) << "the step off is heard";
        if (c.level < 0) {
            EXPECT_NE(world.hero.motion, HeroMotion::WALKING);
            continue;
        }
        EXPECT_EQ(world.hero.motion, HeroMotion::WALKING);
        EXPECT_EQ(world.hero.y, float(47 * c.level + 1));
        EXPECT_EQ(world.hero.x, c.rightPod ? 286.0f : 6.0f);
        EXPECT_EQ(world.hero.facing, c.rightPod ? Facing::LEFT : Facing::RIGHT);
    }
    // Held from the top of a ride down: the hero is falling, so it never steps off.
    placeHero(-2, 0, Facing::LEFT);
    world.hero.motion = HeroMotion::BOUNCING;
    world.hero.y = -20;
    world.hero.vy = 0;
    screen.held = { scan::RIGHT };
    for (int frame = 0; frame < 200 && world.hero.motion == HeroMotion::BOUNCING; ++frame)
        heroFrames(1);
    EXPECT_EQ(world.hero.motion, HeroMotion::POD_CONTACT);
}

// The arrow counts within 4 pixels of a walking line, after the ride's step.
TEST_F(Pods, StepOffWindowIsFourPixels)
{
    const std::pair<float, bool> cases[] = { { 47 * 5 + 3.9f, true }, { 47 * 5 + 4.1f, false },
        { 47 * 5 - 3.9f, true }, { 47 * 5 - 4.1f, false } };
    for (auto [after, steps] : cases) {
        placeHero(-2, 5, Facing::LEFT);
        world.hero.motion = HeroMotion::BOUNCING;
        world.hero.vy = float(1.02); // 1.0 once gravity has taken its share
        world.hero.y = after + 1.0f;
        screen.held = { scan::RIGHT };
        heroFrames(1);
        EXPECT_EQ(world.hero.motion == HeroMotion::WALKING, steps) << "at " << after;
    }
}

TEST_F(Pods, ActorsLowOnAPodPressItAndTheColourShiftsItsFrame)
{
    struct Case {
        float y;
        int32_t frame; // of the left pod, brown
    };
    const Case cases[] = { { 240, 16 }, { 240.5f, 17 }, { 247, 17 }, { 247.5f, 18 } };
    for (const Case& c : cases) {
        placeHero(-2, 5, Facing::LEFT);
        world.hero.motion = HeroMotion::BOUNCING;
        world.hero.y = c.y + world.hero.vy; // where the ride's step leaves it
        world.hero.vy = 0.5f;
        world.hero.y = c.y + 0.5f - float(0.02);
        game.podFrame = { 16, 16 };
        heroFrames(1);
        EXPECT_EQ(game.podFrame[0], c.frame) << "y " << c.y;
        EXPECT_EQ(game.podFrame[1], 16);
    }
    game.podCount = { 2, 3 };
    game.podFrame = { 18, 16 };
    updatePods();
    EXPECT_EQ(game.podFrame, (std::array<int32_t, 2> { 24, 25 })) << "yellow fully pressed, red at rest";
}

// The markers: the left pod's colour on the left, the right pod's on the right,
// each marker drawn only in the colours of that pod's own picture, and beside it
// the pod's state in pixels that need no colour: the safe landings left, then a
// cross for the red pod whose next landing kills.
TEST_F(Pods, MarkersShowEachPodsColourAndItsSymbolOnItsSide)
{
    baseSheet = loadedSheet(gameFile("Graphic/W1BASE.spr"));
    loadPalette(gameFile("NORMAL.PAL"));
    auto coloursOf = [](int32_t colour) {
        ImageView pod = frameImage(baseSheet, baseFrames::POD_AT_REST + baseFrames::POD_COLOUR_STEP * colour);
        std::set<uint8_t> colours(pod.pixels(), pod.pixels() + pod.width() * pod.height());
        colours.erase(0);
        return colours;
    };
    const std::array<std::string, 4> symbols = {
        "###|..#|.##|..#|###", // brown: three landings
        "###|..#|###|#..|###", // blue: two
        ".#.|##.|.#.|.#.|###", // yellow: one
        "#.#|#.#|.#.|#.#|#.#", // red: none
    };
    const uint8_t light = nearestPaletteEntry(screen.shownColours(), 0xFFFFFF, 1);
    const std::pair<int32_t, int32_t> cases[] = { { 1, 3 }, { 3, 0 }, { 2, 1 }, { 0, 2 } };
    for (const auto& [left, right] : cases) {
        game.podCount = { left, right };
        screen.setPages(1, 1);
        screen.clearPage();
        drawPodMarkers();
        const Page& page = screen.workPage();
        auto symbolAt = [&page, light](int x1) {
            std::string seen;
            for (int y = 11; y < 16; ++y)
                for (int x = x1; x < x1 + 3; ++x)
                    seen += page[size_t(y * SCREEN_WIDTH + x)] == light ? '#' : '.';
            for (size_t at : { 3, 7, 11, 15 })
                seen.insert(at, "|");
            return seen;
        };
        EXPECT_EQ(symbolAt(35), symbols[size_t(left)]) << "left pod " << left;
        EXPECT_EQ(symbolAt(282), symbols[size_t(right)]) << "right pod " << right;
        std::set<uint8_t> leftSeen, rightSeen;
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x)
                if (uint8_t p = page[size_t(y * SCREEN_WIDTH + x)]; p && (x < 34 || x > 285))
                    (x < SCREEN_WIDTH / 2 ? leftSeen : rightSeen).insert(p);
        std::set<uint8_t> leftColours = coloursOf(left), rightColours = coloursOf(right);
        EXPECT_TRUE(std::includes(leftColours.begin(), leftColours.end(), leftSeen.begin(), leftSeen.end()));
        EXPECT_TRUE(
            std::includes(rightColours.begin(), rightColours.end(), rightSeen.begin(), rightSeen.end()));
        EXPECT_GT(leftSeen.size(), 2u) << left;
        EXPECT_GT(rightSeen.size(), 2u) << right;
    }
}
