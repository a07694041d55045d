#pragma once
#include <array>
#include <cstdint>

// What the ending shows in a frame, stepped apart from its drawing so that the
// timeline can be followed frame by frame.
struct EndingState {
    int32_t endTimer = 0;
    float figureX = 0.0f;
    int32_t figureFrame = 0;
    float propX = 0.0f, propY = 0.0f;
    std::array<const char*, 3> lines {};
};

// One frame of the ending: the counters, the timer and the timeline's row.
void stepEnding(EndingState& s);
// The belt lies where the figure stood from frame 2300 on.
bool beltShown(const EndingState& s);
