// The level the mixer's headroom took away, given back under a ceiling.
#include "platform/mix_limiter.h"

#include <algorithm>
#include <cmath>

MixLimiter::MixLimiter(int rate)
    : release_(1 - std::exp(-1.0 / (RELEASE_SECONDS * rate)))
{
}

void MixLimiter::process(std::span<int16_t> interleaved)
{
    constexpr double FULL = 32768;
    const double makeUp = MIX_HEADROOM * std::clamp(percent_.load(), 0, 100) / 100.0;
    for (size_t at = 0; at + 1 < interleaved.size(); at += 2) {
        double left = interleaved[at] / FULL * makeUp, right = interleaved[at + 1] / FULL * makeUp;
        // Down at once to what keeps this frame under the ceiling, back up slowly:
        // a peak is held, not clipped, and the gain never jumps upward.
        double peak = std::max(std::abs(left), std::abs(right));
        double needed = peak > CEILING ? CEILING / peak : 1;
        gain_ = std::min(needed, gain_ + (1 - gain_) * release_);
        interleaved[at] = int16_t(std::lround(left * gain_ * FULL));
        interleaved[at + 1] = int16_t(std::lround(right * gain_ * FULL));
    }
}
