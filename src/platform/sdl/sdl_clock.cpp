// The window's clock and its 60 Hz pacing.
#include "platform/sdl/sdl_clock.h"

#include <cerrno>
#include <ctime>

int64_t monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * NS_PER_SECOND + now.tv_nsec;
}

void sleepUntilNs(int64_t deadline)
{
    timespec until {};
    until.tv_sec = time_t(deadline / NS_PER_SECOND);
    until.tv_nsec = long(deadline % NS_PER_SECOND);
    // The deadline is absolute, so after a signal the same value serves again; one already past
    // returns at once.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) { }
}

double secondsSinceMidnight()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local {};
    localtime_r(&now.tv_sec, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + double(now.tv_nsec) / 1e9;
}

int64_t FramePacer::nextDeadline(int64_t now)
{
    ++frames_;
    // Multiplied before dividing, so fractions do not add up: frame 1 is due after 16,666,666 ns,
    // frame 3 after exactly 50,000,000.
    int64_t deadline = start_ + frames_ * NS_PER_SECOND / FRAMES_PER_SECOND;
    bool stalled = now - deadline > RESYNC_FRAMES * NS_PER_SECOND / FRAMES_PER_SECOND;
    // frames_ starts at -1, so the first call makes it 0 and begins the schedule at now, as does
    // being over 50 ms late.
    if (frames_ == 0 || stalled) {
        start_ = now;
        frames_ = 0;
        return now;
    }
    return deadline;
}
