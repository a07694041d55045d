#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/random.h"
#include "state/world_records.h"

// One frame of play between its steps and its draws: what the steps read from
// outside (the keys, polled only where a rule looks at them, and the random
// numbers), and what they leave besides the state: for the draws, and the sounds
// of what happened, which the loop passes on (a look-ahead drops them).
struct FrameRecord {
    FrameRecord(std::function<bool(int scanCode)> keys, Random& generator)
        : keyDown(std::move(keys))
        , random(generator)
    {
    }

    std::function<bool(int scanCode)> keyDown;
    Random& random;

    // The view before the hero moved it: the map, the food, the enemies and the
    // pickup are drawn there, the hero and everything after it in the moved view.
    int32_t mapScrollY = 0;
    // Food eaten this frame is still drawn in it.
    std::bitset<FOOD_RECORDS + 1> eatenNow;
    // Which pass draws each flyer this frame (1 front, 2 back, 0 neither): one that
    // starts again in the other layer waits for the next frame to show.
    std::array<int32_t, DECOR_RECORDS + 1> flyerPass {};
    std::vector<SoundId> sounds;

    void sound(SoundId id) { sounds.push_back(id); }
};
