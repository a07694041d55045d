// The drums: every hit is a sine whose pitch drops (the skin) and filtered noise
// (the snares, the cymbal), each with its own decay.
#include "drums.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art_kit.h"
#include "synth.h"

namespace
{

struct DrumRecipe {
    char key;
    double bodyFrom, bodyTo, bodyDrop, bodyDecay, bodyLevel; // Hz, Hz, seconds, seconds, level
    double noiseDecay, noiseLevel, noiseHighPass, noiseLowPass; // seconds, level, Hz (0: none), Hz (0: open)
};

constexpr std::array<DrumRecipe, 7> KIT = { {
    // key   body from  to    drop   decay  level   noise decay level  high  low
    { 'k', 170, 46, 0.032, 0.22, 1.00, 0.005, 0.30, 0, 3500 },
    { 's', 210, 175, 0.020, 0.07, 0.55, 0.110, 0.85, 1200, 9000 },
    { 'h', 0, 0, 1, 1, 0.00, 0.022, 0.60, 7000, 0 },
    { 'o', 0, 0, 1, 1, 0.00, 0.160, 0.45, 6000, 0 },
    { 't', 125, 78, 0.120, 0.24, 0.95, 0.040, 0.18, 0, 2500 },
    { 'm', 180, 118, 0.100, 0.20, 0.90, 0.035, 0.18, 0, 3000 },
    { 'c', 0, 0, 1, 1, 0.00, 0.700, 0.40, 4000, 0 },
} };

// A hit sounds until its slowest part has fallen by this many time constants (-60 dB).
constexpr double DECAYS_KEPT = 7;
constexpr double FADE_IN = 0.0005, FADE_OUT = 0.01;
constexpr double TWO_PI = 6.283185307179586;

const DrumRecipe* recipeOf(char key)
{
    for (const DrumRecipe& recipe : KIT)
        if (recipe.key == key)
            return &recipe;
    return nullptr;
}

} // namespace

bool isDrum(char key)
{
    return recipeOf(key) != nullptr;
}

std::vector<float> renderDrum(char key, double velocity, double tune, uint32_t seed)
{
    const DrumRecipe* recipe = recipeOf(key);
    if (!recipe)
        return {};
    const DrumRecipe& r = *recipe;
    double scale = std::pow(2.0, tune / 12);
    double longest = std::max(r.noiseDecay, r.bodyLevel > 0 ? r.bodyDecay : 0.0);
    size_t length = size_t(longest * DECAYS_KEPT * SAMPLE_RATE);
    std::vector<float> out(length);
    ArtRandom random(seed);
    LowPass low, high;
    double phase = 0;
    for (size_t n = 0; n < length; ++n) {
        double t = double(n) / SAMPLE_RATE;
        double v = 0;
        if (r.bodyLevel > 0) {
            double f = (r.bodyTo + (r.bodyFrom - r.bodyTo) * std::exp(-t / r.bodyDrop)) * scale;
            phase += f / SAMPLE_RATE;
            v += r.bodyLevel * std::exp(-t / r.bodyDecay) * std::sin(TWO_PI * phase);
        }
        double noise = random.unit() * 2 - 1;
        if (r.noiseLowPass > 0)
            noise = low.step(float(noise), r.noiseLowPass * scale);
        if (r.noiseHighPass > 0)
            noise -= high.step(float(noise), r.noiseHighPass * scale);
        v += r.noiseLevel * std::exp(-t / r.noiseDecay) * noise;
        double edge = std::min({ 1.0, t / FADE_IN, double(length - n) / (FADE_OUT * SAMPLE_RATE) });
        out[n] = float(v * velocity * edge);
    }
    return out;
}
