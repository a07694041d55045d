// Loudness measured, matched and kept under full scale.
#include "levels.h"

#include <algorithm>
#include <cmath>

#include "synth.h"

namespace
{

constexpr double BLOCK_SECONDS = 0.05;
constexpr double GATE_DB = 20;
constexpr double FULL_SCALE = 32767;
constexpr double DRIFT_CUTOFF = 10; // Hz
constexpr double END_FADE = 0.005; // seconds
constexpr double PI = 3.141592653589793;

} // namespace

// Takes the mean power of each block over all channels together, then averages the blocks that
// pass the gate and returns the root as a level.
double gatedRms(std::span<const float> interleaved, int channels)
{
    size_t block = size_t(BLOCK_SECONDS * SAMPLE_RATE) * size_t(channels);
    std::vector<double> powers;
    for (size_t at = 0; at < interleaved.size(); at += block) {
        size_t end = std::min(interleaved.size(), at + block);
        double sum = 0;
        for (size_t i = at; i < end; ++i)
            sum += double(interleaved[i]) * interleaved[i];
        // The last block may be short, so it is divided by its own length.
        powers.push_back(sum / double(end - at));
    }
    if (powers.empty())
        return 0;
    // Powers are squares of levels: 20 dB down is a hundredth.
    double gate = *std::max_element(powers.begin(), powers.end()) * std::pow(10.0, -GATE_DB / 10);
    double sum = 0;
    size_t counted = 0;
    for (double p : powers)
        if (p >= gate) {
            sum += p;
            ++counted;
        }
    return counted ? std::sqrt(sum / double(counted)) : 0;
}

double peakOf(std::span<const float> samples)
{
    double peak = 0;
    for (float s : samples)
        peak = std::max(peak, double(std::abs(s)));
    return peak;
}

double decibels(double level)
{
    // Silence has no logarithm, so zero gets a fixed, very low figure.
    return level > 0 ? 20 * std::log10(level) : -200;
}

double fromDecibels(double db)
{
    return std::pow(10.0, db / 20);
}

void scaleToLoudness(std::vector<float>& interleaved, int channels, double rmsDb, double peakDb)
{
    double rms = gatedRms(interleaved, channels), peak = peakOf(interleaved);
    // Silence is left as it is; the gain below would divide by zero.
    if (rms <= 0 || peak <= 0)
        return;
    // The smaller gain wins. A sound with RMS 0.1 and peak 0.8, aimed at 0.2 and 0.9, could double
    // by its RMS but gets only 1.125.
    double gain = std::min(fromDecibels(rmsDb) / rms, fromDecibels(peakDb) / peak);
    for (float& s : interleaved)
        s = float(s * gain);
}

// The knee must lie below the ceiling, since their distance is a divisor. The curve leaves the
// knee with slope 1, so there is no corner. With knee 0.5 and ceiling 1, a sample of 1 becomes
// about 0.88.
void softLimit(std::vector<float>& samples, double kneeDb, double ceilingDb)
{
    double knee = fromDecibels(kneeDb), room = fromDecibels(ceilingDb) - knee;
    for (float& s : samples) {
        double over = std::abs(s) - knee;
        if (over > 0)
            s = float(std::copysign(knee + room * std::tanh(over / room), s));
    }
}

void removeDrift(std::vector<float>& interleaved, int channels, bool fadeEnd)
{
    // How much of the last output is kept: just under 1, so a constant offset dies away slowly
    // while faster changes pass.
    double r = 1 - 2 * PI * DRIFT_CUTOFF / SAMPLE_RATE;
    size_t step = size_t(channels);
    for (size_t c = 0; c < step; ++c) {
        double in1 = 0, out1 = 0;
        for (size_t n = c; n < interleaved.size(); n += step) {
            double out = interleaved[n] - in1 + r * out1;
            // The input must be saved before the output overwrites it in place.
            in1 = interleaved[n];
            out1 = out;
            interleaved[n] = float(out);
        }
    }
    size_t frames = interleaved.size() / step;
    size_t fade = fadeEnd ? std::min(frames, size_t(END_FADE * SAMPLE_RATE)) : 0;
    // k counts back from the end, so the very last frame is multiplied by 0.
    for (size_t k = 0; k < fade; ++k)
        for (size_t c = 0; c < step; ++c)
            interleaved[(frames - 1 - k) * step + c] *= float(k) / float(fade);
}

std::vector<int16_t> toPcm16(std::span<const float> samples)
{
    std::vector<int16_t> out(samples.size());
    // A sample of 1.0 scales to 32767 and is held to 32766; louder ones are clipped there too
    // instead of wrapping round.
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = int16_t(std::clamp(std::lround(samples[i] * FULL_SCALE), -32766l, 32766l));
    return out;
}
