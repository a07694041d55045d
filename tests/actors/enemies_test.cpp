#include <gtest/gtest.h>

#include "actors/contacts.h"
#include "actors/enemies.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "support/play_fixture.h"
#include "support/test_support.h"

namespace
{

class Enemies : public PlayTest
{
protected:
    Enemy& placeEnemy(int slot, float x, int level, EnemyBehaviour behaviour = EnemyBehaviour::CHASER)
    {
        Enemy& e = world.enemies[slot];
        e = Enemy {};
        e.x = x, e.y = float(47 * level + 1), e.row = level, e.col = int32_t(x) / 32;
        e.speed = float(0.5), e.bounceSpeed = float(2.85), e.look = 1, e.active = 1;
        e.dir = Facing::RIGHT, e.motion = EnemyMotion::CHASING, e.frame = 1, e.behaviour = behaviour;
        return e;
    }
};

ImageView view(const std::vector<uint8_t>& bytes)
{
    return { bytes.data(), bytes.size() };
}

} // namespace

// Exact to the pixel: boxes that overlap only where one of them is transparent do
// not touch; the answer is the second image's pixel at the first shared spot.
TEST(PixelOverlap, OnlyPixelsThatAreNotZeroInBothTouch)
{
    // A 3 x 3 ring with a hole, and a 2 x 2 block of 7 with a notch at its top left.
    std::vector<uint8_t> ring = imageBytesOf(3, 3, { 1, 1, 1, 1, 0, 1, 1, 1, 1 });
    std::vector<uint8_t> block = imageBytesOf(2, 2, { 0, 7, 8, 9 });
    struct Case {
        int x1, y1, x2, y2;
        uint16_t touch;
    };
    const Case cases[] = {
        { 0, 0, 1, 1, 7 }, // the block's notch over the ring's hole; its 7 on the ring's right edge
        { 0, 0, 2, 2, 0 }, // only the notch over the ring's corner
        { 0, 0, 3, 0, 0 }, // side by side
        { 0, 0, 0, 3, 0 }, // one below the other
        { 5, 5, 4, 4, 9 }, // the ring right of and below the block: its corner on the block's 9
        { 5, 4, 4, 4, 7 }, // its first row on the block's 7
        { 2, 2, 4, 4, 0 }, // the ring's corner on the block's notch
        { -10, 0, 0, 0, 0 },
        { 0, -10, 0, 0, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(pixelOverlap(c.x1, c.y1, view(ring), c.x2, c.y2, view(block)), c.touch)
            << c.x1 << "," << c.y1 << " / " << c.x2 << "," << c.y2;
    EXPECT_EQ(pixelOverlap(0, 0, ImageView {}, 0, 0, view(block)), 0) << "a frame the sheet lacks";
}

TEST_F(Enemies, TheSlowPickupHalvesTheirStepsForExactlyOneThousandFrames)
{
    placeHero(280, 2, Facing::RIGHT);
    Enemy& e = placeEnemy(1, 100, 2);
    game.slowActive = 1;
    game.slowTimer = 1000;
    int slowed = 0;
    while (game.slowActive == 1 && slowed < 2000) {
        float x = e.x;
        updateEnemies(play);
        ++slowed;
        ASSERT_EQ(e.x - x, float(0.5) / 2) << "frame " << slowed;
        e.x = 100;
    }
    EXPECT_EQ(slowed, 1000);
    float x = e.x;
    updateEnemies(play);
    EXPECT_EQ(e.x - x, float(0.5));
}

TEST_F(Enemies, TheyWalkTowardTheHeroAndStandStillOnceTheStageIsCleared)
{
    Enemy& e = placeEnemy(1, 100, 2);
    e.look = 2;
    placeHero(50, 2, Facing::RIGHT);
    updateEnemies(play);
    EXPECT_EQ(e.dir, Facing::LEFT);
    EXPECT_EQ(e.x, 100 - float(0.5));
    EXPECT_EQ(e.frame, 1 + 4 + 14) << "walking left, phase 1, in look 2's frames";
    placeHero(200, 2, Facing::RIGHT);
    game.foodEaten = game.foodTotal;
    float x = e.x;
    updateEnemies(play);
    EXPECT_EQ(e.dir, Facing::RIGHT) << "turned toward the hero";
    EXPECT_EQ(e.x, x) << "but standing";
    EXPECT_EQ(e.frame, 2 + 14);
}

// A chaser takes the right pod past x 285, one heading for a pod past 286, as the
// hero does; pod users head for the pod of their half when the hero walks on
// another level, and chase again once it walks on theirs.
TEST_F(Enemies, PodUsersChangeLevelByThePods)
{
    placeHero(290, 4, Facing::RIGHT);
    Enemy& chaser = placeEnemy(1, 284.7f, 4);
    updateEnemies(play);
    EXPECT_EQ(chaser.motion, EnemyMotion::BOUNCING);
    EXPECT_EQ(chaser.x, 286.0f);

    Enemy& user = placeEnemy(2, 200, 2, EnemyBehaviour::POD_USER);
    updateEnemies(play);
    EXPECT_EQ(user.motion, EnemyMotion::TO_POD) << "the hero walks 94 below, 50 away";
    EXPECT_EQ(user.dir, Facing::RIGHT) << "right of the middle: the right pod";
    EXPECT_FLOAT_EQ(user.x, 200 + 2 * 0.5f) << "it walked twice in the frame it decided";
    placeHero(100, 2, Facing::RIGHT);
    updateEnemies(play);
    EXPECT_EQ(user.motion, EnemyMotion::CHASING);

    Enemy& plain = placeEnemy(3, 200, 2);
    placeHero(250, 4, Facing::RIGHT);
    updateEnemies(play);
    EXPECT_EQ(plain.motion, EnemyMotion::CHASING) << "a plain chaser stays on its level";
}

// On a pod an enemy steps off only at the level the hero walks on, when the hero
// is more than 30 pixels away toward the stage; a pod user always does, a plain
// chaser one time in two.
TEST_F(Enemies, TheyStepOffAPodAtTheHerosLevel)
{
    struct Case {
        EnemyBehaviour behaviour;
        float heroX;
        int heroLevel;
        int steppedOnto; // -1: never in one ride up
    };
    const Case cases[] = {
        { EnemyBehaviour::POD_USER, 100, 2, 2 }, { EnemyBehaviour::POD_USER, 150, 4, 4 },
        { EnemyBehaviour::POD_USER, 20, 2, -1 }, // within 30 of the pod
        { EnemyBehaviour::POD_USER, 150, 3, 3 }, // from the right pod, below
    };
    for (const Case& c : cases) {
        placeHero(c.heroX, c.heroLevel, Facing::RIGHT);
        bool rightPod = c.heroLevel == 3;
        Enemy& e = placeEnemy(1, rightPod ? 286.0f : -2.0f, 5, c.behaviour);
        e.motion = EnemyMotion::POD_CONTACT;
        e.y = 246;
        int frame = 0;
        while (e.motion != EnemyMotion::CHASING && frame < 300 && !(e.vy < 0 && frame > 10)) {
            updateEnemies(play);
            ++frame;
        }
        if (c.steppedOnto < 0) {
            EXPECT_NE(e.motion, EnemyMotion::CHASING) << "hero at " << c.heroX;
            continue;
        }
        EXPECT_EQ(e.motion, EnemyMotion::CHASING);
        EXPECT_EQ(e.y, float(47 * c.steppedOnto + 1));
        EXPECT_EQ(e.x, rightPod ? 285.0f : 6.0f);
        EXPECT_EQ(e.dir, rightPod ? Facing::LEFT : Facing::RIGHT);
    }
    // Over many rides a plain chaser sometimes steps off and sometimes rides on;
    // a pod user always steps off.
    for (EnemyBehaviour behaviour : { EnemyBehaviour::CHASER, EnemyBehaviour::POD_USER }) {
        int stepped = 0, rides = 0;
        for (int ride = 0; ride < 40; ++ride) {
            placeHero(150, 4, Facing::RIGHT);
            Enemy& e = placeEnemy(1, -2, 5, behaviour);
            e.motion = EnemyMotion::POD_CONTACT;
            e.y = 246;
            for (int frame = 0; frame < 300 && e.motion != EnemyMotion::CHASING && !(e.vy < 0 && frame > 10);
                 ++frame)
                updateEnemies(play);
            stepped += e.motion == EnemyMotion::CHASING;
            ++rides;
        }
        if (behaviour == EnemyBehaviour::POD_USER) {
            EXPECT_EQ(stepped, rides);
        } else {
            EXPECT_GT(stepped, 0);
            EXPECT_LT(stepped, rides);
        }
    }
}

TEST_F(Enemies, TheyPressThePodsButNeverChangeTheirColour)
{
    Enemy& e = placeEnemy(1, -2, 5);
    e.motion = EnemyMotion::BOUNCING;
    e.y = 250;
    e.vy = -0.5f;
    game.podCount = { 1, 2 };
    updateEnemies(play);
    EXPECT_EQ(game.podFrame[0], 18);
    EXPECT_EQ(game.podFrame[1], 16) << "every frame of the pods starts at rest";
    EXPECT_EQ(game.podCount, (std::array<int32_t, 2> { 1, 2 }));
}

// Only a walking or falling enemy bites, and only a hero walking or falling is
// hurt; a hero hit left of x 170 drifts right as it dies.
TEST_F(Enemies, ContactCostsALifeOnlyBetweenWalkersAndFallers)
{
    TempFolder folder;
    std::vector<uint8_t> frames;
    for (int n = 1; n <= 28; ++n) {
        std::vector<uint8_t> f = imageBytesOf(32, 32, std::vector<uint8_t>(32 * 32, 5));
        frames.insert(frames.end(), f.begin(), f.end());
    }
    mainSheet = sheetOfFrames(frames);
    enemySheet = sheetOfFrames(frames);
    struct Case {
        EnemyMotion enemy;
        HeroMotion hero;
        float heroX;
        bool hurt;
    };
    const Case cases[] = {
        { EnemyMotion::CHASING, HeroMotion::WALKING, 150, true },
        { EnemyMotion::FALLING, HeroMotion::WALKING, 150, true },
        { EnemyMotion::CHASING, HeroMotion::FALLING, 150, true },
        { EnemyMotion::BOUNCING, HeroMotion::WALKING, 150, false },
        { EnemyMotion::TO_POD, HeroMotion::WALKING, 150, false },
        { EnemyMotion::CHASING, HeroMotion::BOUNCING, 150, false },
        { EnemyMotion::CHASING, HeroMotion::POD_CONTACT, 150, false },
        { EnemyMotion::CHASING, HeroMotion::WALKING, 180, true },
        { EnemyMotion::CHASING, HeroMotion::WALKING, 170, true },
        { EnemyMotion::CHASING, HeroMotion::WALKING, 170.5f, true },
        { EnemyMotion::CHASING, HeroMotion::WALKING, 165, true },
    };
    for (const Case& c : cases) {
        placeHero(c.heroX, 2, Facing::RIGHT);
        world.hero.motion = c.hero;
        world.hero.lives = 3;
        Enemy& e = placeEnemy(1, c.heroX + 30, 2);
        e.motion = c.enemy;
        play.sounds.clear();
        checkContacts(play);
        EXPECT_EQ(world.hero.inPlay == 0, c.hurt) << int(c.enemy) << "/" << int(c.hero);
        EXPECT_EQ(play.sounds.size(), c.hurt ? 1u : 0u) << "the bite is heard";
        if (c.hurt) {
            EXPECT_EQ(world.hero.lives, 2);
            EXPECT_EQ(world.hero.facing, c.heroX <= 170 ? Facing::RIGHT : Facing::LEFT);
        }
    }
    placeHero(150, 2, Facing::RIGHT);
    placeEnemy(1, 182, 2);
    checkContacts(play);
    EXPECT_EQ(world.hero.inPlay, 1) << "32 apart the frames only touch edges";
}
