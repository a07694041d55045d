// The world's records and the effect table's spawning.
#include "state/world_records.h"

// Holds the one shared world and hands out its effect records, where `active` alone tells a free
// record from a busy one.
World world;

int spawnEffect(EffectKind kind, float x, float y, int32_t life, float vy, int32_t dir, float drift)
{
    for (int i = 1; i <= EFFECT_SLOTS; ++i) {
        Effect& e = world.effects[i];
        if (e.active != 0)
            continue;
        e.kind = kind, e.x = x, e.y = y, e.life = life, e.vy = vy, e.dir = dir, e.drift = drift;
        e.active = 1;
        return i;
    }
    return 0;
}
