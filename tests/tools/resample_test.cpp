// The music's doubling to the window's rate: the band passes, its mirror does not.
#include <cmath>
#include <gtest/gtest.h>

#include "sound/resample.h"
#include "sound/synth.h"

namespace
{

constexpr double PI = 3.141592653589793;

// The level of `hz` in the middle of a mono signal at the file rate (one bin of a
// Hann-windowed DFT, normalised so that a full-scale tone reads 1).
double levelAt(const std::vector<float>& x, double hz)
{
    constexpr size_t N = 8192;
    size_t at = (x.size() - N) / 2;
    double re = 0, im = 0;
    for (size_t n = 0; n < N; ++n) {
        double w = 0.5 - 0.5 * std::cos(2 * PI * double(n) / N);
        double phase = 2 * PI * hz * double(n) / MUSIC_FILE_RATE;
        re += w * x[at + n] * std::cos(phase);
        im -= w * x[at + n] * std::sin(phase);
    }
    return 2 * std::hypot(re, im) / (N / 2.0);
}

std::vector<float> tone(double hz, bool stereo)
{
    std::vector<float> x;
    for (int n = 0; n < SAMPLE_RATE; ++n)
        x.insert(x.end(), stereo ? 2 : 1, float(0.5 * std::sin(2 * PI * hz * n / SAMPLE_RATE)));
    return x;
}

} // namespace

TEST(MusicDoubling, TheBandPassesWholeAndItsMirrorStaysUnder80Decibels)
{
    // Tones across the band (hz chosen on the DFT's bins); each one's mirror lies
    // at 22,050 Hz less it.
    for (double hz : { 1001.29, 5002.44, 9001.46 }) {
        std::vector<float> out = doubleRate(tone(hz, false), 1, false);
        ASSERT_EQ(out.size(), size_t(2 * SAMPLE_RATE));
        EXPECT_NEAR(levelAt(out, hz), 0.5, 0.01) << hz;
        EXPECT_LT(20 * std::log10(levelAt(out, SAMPLE_RATE - hz) / 0.5), -80) << hz;
    }
}

TEST(MusicDoubling, ALoopIsFilteredRoundItsSeamAndChannelsStayApart)
{
    // 1,050 whole cycles in a second: doubled as a loop, the tone at the file rate
    // runs on unbroken, at its first and last frames as in the middle.
    std::vector<float> in = tone(1050, true);
    for (size_t n = 0; n < in.size(); n += 2)
        in[n + 1] = 0; // right silent
    std::vector<float> out = doubleRate(in, 2, true);
    size_t frames = out.size() / 2;
    ASSERT_EQ(frames, size_t(MUSIC_FILE_RATE));
    for (size_t n = 0; n < frames; ++n) {
        double ideal = 0.5 * std::sin(2 * PI * 1050 * double(n) / MUSIC_FILE_RATE);
        ASSERT_NEAR(out[2 * n], ideal, 1e-3) << n;
        ASSERT_LT(std::abs(out[2 * n + 1]), 1e-6) << n;
    }
}
