#pragma once
#include <cstdint>

constexpr int64_t NS_PER_SECOND = 1'000'000'000;
constexpr int64_t NS_PER_MS = 1'000'000;
constexpr int FRAMES_PER_SECOND = 60;

// CLOCK_MONOTONIC in nanoseconds: never jumps when someone sets the date.
int64_t monotonicNs();
// Sleeps until an absolute monotonic time, so an early wake-up or a signal never
// shortens the wait and a late one never pushes the next deadline back.
void sleepUntilNs(int64_t deadline);
// Seconds since the last local midnight, read once at start for the game's clock.
double secondsSinceMidnight();

// The 60 Hz schedule of the retrace. Every deadline is counted from one start, so
// rounding never piles up into drift; after a stall of more than a few frames we
// start a new schedule instead of racing through the frames we missed.
class FramePacer
{
public:
    static constexpr int64_t RESYNC_FRAMES = 3;

    int64_t nextDeadline(int64_t now);

private:
    int64_t start_ = 0;
    int64_t frames_ = -1;
};
