#pragma once
#include <span>
#include <vector>

// The window's mixer plays at twice the rate the music is made at. Left to it,
// its own doubling mirrors the top band upward; done here, through a long
// windowed-sinc low-pass, nothing reaches above the music's own band.
constexpr int MUSIC_FILE_RATE = 44100;

// Twice the frames, every channel filtered below 10.3 kHz. A loop is filtered round
// its seam, as it will be heard; a piece played once starts and ends in silence.
std::vector<float> doubleRate(std::span<const float> interleaved, int channels, bool loop);
