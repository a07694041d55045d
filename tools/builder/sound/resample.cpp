// Music doubled to the mixer's rate through a Kaiser-windowed sinc.
#include "resample.h"

#include <cmath>

#include "synth.h"

namespace
{

static_assert(MUSIC_FILE_RATE == 2 * SAMPLE_RATE);

constexpr double PI = 3.141592653589793;
// Passes up to about 9.6 kHz, holds 85 dB down from 11 kHz.
constexpr double CUTOFF = 10300; // Hz
constexpr int HALF_WIDTH = 160; // output frames on either side
constexpr double KAISER_BETA = 8.5;

double besselI0(double x)
{
    double sum = 1, term = 1;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

// The filter at `t` output frames from its centre, times two for the zeros the
// doubling puts between the input's frames.
double tap(int t)
{
    double w = 2 * CUTOFF / MUSIC_FILE_RATE;
    double x = PI * w * t;
    double sinc = t == 0 ? 1 : std::sin(x) / x;
    double r = double(t) / HALF_WIDTH;
    double window = besselI0(KAISER_BETA * std::sqrt(1 - r * r)) / besselI0(KAISER_BETA);
    return 2 * w * sinc * window;
}

} // namespace

std::vector<float> doubleRate(std::span<const float> interleaved, int channels, bool loop)
{
    const long frames = long(interleaved.size()) / channels;
    std::vector<double> taps(2 * HALF_WIDTH + 1);
    for (int t = -HALF_WIDTH; t <= HALF_WIDTH; ++t)
        taps[size_t(t + HALF_WIDTH)] = tap(t);
    std::vector<float> out(size_t(2 * frames * channels));
    for (long m = 0; m < 2 * frames; ++m) {
        // Input frame n sits at output frame 2n.
        long first = (m - HALF_WIDTH + 1) / 2 - 1, last = (m + HALF_WIDTH) / 2;
        for (int c = 0; c < channels; ++c) {
            double sum = 0;
            for (long n = first; n <= last; ++n) {
                long t = m - 2 * n;
                if (t < -HALF_WIDTH || t > HALF_WIDTH)
                    continue;
                long at = n;
                if (loop)
                    at = ((n % frames) + frames) % frames;
                else if (n < 0 || n >= frames)
                    continue;
                sum += taps[size_t(t + HALF_WIDTH)] * interleaved[size_t(at * channels + c)];
            }
            out[size_t(m * channels + c)] = float(sum);
        }
    }
    return out;
}
