/*
 * Checks how spawnEffect hands out effect slots 1 to 100: the lowest free slot is taken and its
 * index returned, and 0 comes back when none is free.
 */
#include <gtest/gtest.h>

#include "state/world_records.h"
#include "support/shared_state.h"

class WorldRecords : public SharedStateTest
{
};

TEST_F(WorldRecords, EffectsFillAllHundredSlotsLowestFreeFirst)
{
    // Neither value is an argument of spawnEffect, so planting them first shows that a spawn sets
    // some fields and leaves others alone.
    world.effects[7].frame = 33;
    world.effects[7].homeX = 12;
    for (int i = 1; i <= EFFECT_SLOTS; ++i)
        ASSERT_EQ(spawnEffect(EffectKind::SPARK, float(i), 2.0f, 500, 1.5f, 1, 0.2f), i);
    EXPECT_EQ(world.effects[100].x, 100.0f) << "slot 100 is used";
    EXPECT_EQ(world.effects[7].frame, 33) << "frame and homeX keep what the record held";
    EXPECT_EQ(world.effects[7].homeX, 12);
    EXPECT_EQ(world.effects[7].kind, EffectKind::SPARK);
    EXPECT_EQ(world.effects[7].life, 500);
    EXPECT_EQ(world.effects[7].drift, 0.2f);

    Effect before101 = world.effects[101];
    EXPECT_EQ(spawnEffect(EffectKind::FOOD_POP, 9.0f, 9.0f, 1, 0.0f, 0, 0.0f), 0) << "all 100 busy";
    EXPECT_EQ(world.effects[101].active, before101.active) << "the records past 100 are never touched";
    for (int i = 1; i <= EFFECT_SLOTS; ++i)
        ASSERT_EQ(world.effects[i].kind, EffectKind::SPARK) << "a full table changes nothing";

    // Slot 40 is freed before slot 12, so getting 12 first shows that the index decides, not the
    // order of freeing.
    world.effects[40].active = 0;
    world.effects[12].active = 0;
    EXPECT_EQ(spawnEffect(EffectKind::FOOD_POP, 1.0f, 1.0f, 500, 1.0f, 2, 0.2f), 12);
    EXPECT_EQ(spawnEffect(EffectKind::FOOD_POP, 1.0f, 1.0f, 500, 1.0f, 2, 0.2f), 40);
}
