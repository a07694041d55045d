#pragma once
#include <cstdint>

// The game's clock is the time of day in seconds, as the window reads it: a run
// starts within a day.
constexpr double MAX_START_CLOCK = 24 * 60 * 60;
// The longest run a runner or a page is asked for, in retraces: 100 hours of
// play, far from any overflow of the clock's units.
constexpr int64_t MAX_RUN_TICK = int64_t(100) * 60 * 60 * 60;
