#pragma once
#include <cstdint>
#include <vector>

#include "music_source.h"

// The piece in stereo (left and right interleaved), before its loudness is set.
// A looping piece comes out as exactly one period of its endless repetition: it is
// played twice and the second time kept, so the tails of the last notes (and
// their echoes) sound over the first ones, and the last sample runs on into the
// first. A piece played once ends when its last tail has faded.
std::vector<float> renderSong(const Song& song, uint32_t seed);

// The length of one pass through the order, in frames.
size_t periodFrames(const Song& song);
