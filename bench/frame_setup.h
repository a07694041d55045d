#pragma once
#include <cstdint>
#include <string>

#include "state/settings.h"

// A stage in play for measuring its frames, as the native and the browser
// benchmarks both measure them: read from the game folder `folder`, on the
// runner's display with its clock at noon.
void loadStageForFrames(const std::string& folder, int32_t stage, DetailLevel detailLevel);
// One frame of play as the game loop shows it: the frame, the status line, the copy.
void runOneFrame();

// The same first frames of the stage over and over, so that every run measures
// the same mix of play (the hero left alone dies, and dying draws less).
constexpr int FRAMES_PER_LOAD = 600;
