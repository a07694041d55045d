#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

// The window's mixer adds its channels in 16 bits and clips each sum, so it is fed
// at a fraction of full level: its eight effect channels at their loudest over the
// loudest theme then stay under full scale. The limiter gives back that level and
// the volume, and holds what would still reach full scale under its ceiling.
constexpr int MIX_EFFECT_CHANNELS = 8;
constexpr int MIX_HEADROOM = 8; // the mixer's channels play at 1/8 of full level

class MixLimiter
{
public:
    // The ceiling is 1 dB under full scale; the gain comes back over about 60 ms.
    static constexpr double CEILING = 0.891;
    static constexpr double RELEASE_SECONDS = 0.06;

    explicit MixLimiter(int rate);

    // 0 to 100, from any thread; applied from the next block on.
    void setVolume(int percent) { percent_ = percent; }

    // Interleaved stereo as the mixer left it, in place.
    void process(std::span<int16_t> interleaved);

private:
    std::atomic<int> percent_ = 100;
    double gain_ = 1; // the limiter's own, 1 while nothing is held down
    double release_;
};
