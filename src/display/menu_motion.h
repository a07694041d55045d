#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// What moves the same way on the main menu and the screens it opens.

// The slow wave: animTick through 1..12, the next wave phase when it becomes 10,
// so each phase lasts 12 frames.
void stepMenuWave();
// -1, 0, +1, 0 for wave phases 1..4; `other` for any other phase.
int32_t waveOffset(int32_t phase, int32_t other);

constexpr int GLIDE_FRAMES = 25;
constexpr float GLIDE_STEP = 0.4f;

// The keys a glide can remember, when taps are remembered.
enum class GlideKey : int32_t { NONE, DOWN, UP, ENTER };

// A cursor that glides 10 pixels from one row to the next in 25 frames.
struct GlideCursor {
    int32_t selection = 1;
    int32_t moving = 0;
    int32_t moveFrames = 0;
    float moveStep = GLIDE_STEP;
    float cursorY = 0;
    std::array<bool, 4> held {}; // by GlideKey, as last polled
    // Pressed during a glide, or while earlier ones wait, and not yet acted on,
    // the oldest first.
    std::array<GlideKey, 16> tapped {};
    size_t tapCount = 0;
    // By GlideKey: handed out as a kept tap at its last poll, so it reads as up
    // at the next, as a real tap would.
    std::array<bool, 4> keptJustActed {};
};

// A key as a glide sees it: as polled, or, with taps remembered, the taps kept
// since a glide began, each on a frame of its own in the order they came; while
// any wait, a key acts only as its turn comes.
bool pressedAfterGlide(GlideCursor& c, bool down, GlideKey key);
// Kept taps belong to the screen they were made on: forgotten when it opens another.
void forgetTaps(GlideCursor& c);

// Down (tested first), Up and the glide over rows 1..lastRow. False when an
// arrow pressed past the end skips the rest of the frame's input.
bool steerGlideCursor(GlideCursor& c, int32_t lastRow);
