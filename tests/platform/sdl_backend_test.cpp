/*
 * Checks the timing, layout and key rules behind the SDL window with plain numbers and SDL key
 * codes, opening no window. The pacer is handed made-up times in nanoseconds and returns
 * deadlines, so no test sleeps.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/mapped_keys.h"
#include "platform/scan_codes.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_picture.h"

namespace
{

constexpr int64_t START = 5 * NS_PER_SECOND;

// Multiplies before dividing, so the rounding stays below one nanosecond however many frames are
// counted.
int64_t frameTime(int64_t frames)
{
    return START + frames * NS_PER_SECOND / FRAMES_PER_SECOND;
}

TEST(FramePacer, KeepsTheBeatWithoutDrift)
{
    FramePacer pacer;
    int64_t deadline = pacer.nextDeadline(START);
    EXPECT_EQ(deadline, START);
    // Each wake-up a little late, as a real sleep is.
    for (int frame = 1; frame <= 6000; ++frame)
        deadline = pacer.nextDeadline(deadline + 300'000);
    // 6000 frames at 60 a second. Adding a rounded 16,666,666 ns each time would end 4000 ns
    // early, and counting from each late wake-up would end 1.8 s late.
    EXPECT_EQ(deadline, START + 100 * NS_PER_SECOND);
}

TEST(FramePacer, CatchesUpAfterAShortHitch)
{
    FramePacer pacer;
    pacer.nextDeadline(START);
    // Two frames late: the missed deadlines are returned, already past, so the
    // game runs them at once and is back on the old beat.
    int64_t late = frameTime(3);
    EXPECT_EQ(pacer.nextDeadline(late), frameTime(1));
    EXPECT_EQ(pacer.nextDeadline(late), frameTime(2));
    EXPECT_EQ(pacer.nextDeadline(late), frameTime(3));
    EXPECT_EQ(pacer.nextDeadline(late), frameTime(4));
}

TEST(FramePacer, StartsANewBeatAfterAStall)
{
    FramePacer pacer;
    pacer.nextDeadline(START);
    // Thirty frames late is too far to catch up, so the beat restarts at the given time, odd
    // nanoseconds included.
    int64_t stalled = frameTime(30) + 12345;
    EXPECT_EQ(pacer.nextDeadline(stalled), stalled);
    EXPECT_EQ(pacer.nextDeadline(stalled), stalled + NS_PER_SECOND / FRAMES_PER_SECOND);
}

TEST(PictureRect, KeepsFourByThreeCentredInAnyWindow)
{
    auto same
        = [](PictureRect a, PictureRect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    EXPECT_TRUE(same(pictureRect(960, 720), { 0, 0, 960, 720 }));
    EXPECT_TRUE(same(pictureRect(1920, 1080), { 240, 0, 1440, 1080 }));
    EXPECT_TRUE(same(pictureRect(1280, 1024), { 0, 32, 1280, 960 }));
    // 700 * 4 / 3 rounds down to 933, and the 68 columns left over split into bars of 34.
    EXPECT_TRUE(same(pictureRect(1001, 700), { 34, 0, 933, 700 }));
}

TEST(WindowScale, LargestWholeStepThatFitsComfortably)
{
    EXPECT_EQ(windowScale(1280, 1024), 3);
    EXPECT_EQ(windowScale(1920, 1050), 3);
    EXPECT_EQ(windowScale(2560, 1400), 5);
    EXPECT_EQ(windowScale(1066, 800), 2); // 960 x 720 would leave no room
    EXPECT_EQ(windowScale(300, 200), 1);
}

TEST(MappedKeys, AnEnterTakenForFullScreenNeverReachesTheGame)
{
    MappedKeys keys(sdlKeyNamed);
    // The hold lasts until the key is released; only a press after that counts.
    keys.holdBack(SDL_SCANCODE_RETURN);
    keys.press(SDL_SCANCODE_RETURN); // the key repeats while held
    EXPECT_FALSE(keys.down(scan::ENTER));
    keys.release(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(keys.down(scan::ENTER));
    keys.press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(keys.down(scan::ENTER));
    keys.release(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(keys.down(scan::ENTER));
}

} // namespace
