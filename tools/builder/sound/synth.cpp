// The oscillators, envelopes and filters every sound is made of.
#include "synth.h"

#include <algorithm>
#include <cmath>

#include "art_kit.h"

namespace
{

constexpr double TWO_PI = 6.283185307179586;
// Even a sharp attack takes this long, so no tone starts with a click.
constexpr double SHORTEST_ATTACK = 0.001;
// Vibrato fades in over this time after its delay, as a player's would.
constexpr double VIBRATO_FADE_IN = 0.15;
// A plucked string's burst of noise keeps its partials below about this.
constexpr double BURST_CUTOFF = 1500;
// A string at this pitch (Hz) or below takes the full blend of the classic pluck.
constexpr double PLUCK_REFERENCE = 200;
constexpr double LOWEST_STRING = 20; // Hz

double envelopeAt(const Envelope& e, double t, double gate)
{
    auto held = [&e](double s) {
        double attack = std::max(e.attack, SHORTEST_ATTACK);
        if (s < attack)
            return s / attack;
        s -= attack;
        if (s < e.decay) {
            double left = 1 - s / e.decay;
            return e.sustain + (1 - e.sustain) * left * left;
        }
        return e.sustain;
    };
    if (t < gate)
        return held(t);
    double r = t - gate;
    if (r >= e.release)
        return 0;
    double left = 1 - r / e.release;
    return held(gate) * left * left;
}

double pitchAt(const Tone& tone, double t)
{
    const std::vector<PitchPoint>& p = tone.pitch;
    if (p.empty())
        return 69;
    size_t k = 0;
    while (k + 1 < p.size() && p[k + 1].time <= t)
        ++k;
    if (!tone.glide || k + 1 >= p.size() || t <= p[k].time)
        return p[k].note;
    double span = p[k + 1].time - p[k].time;
    return p[k].note + (p[k + 1].note - p[k].note) * (t - p[k].time) / span;
}

// Removes the step of a naive waveform at phase 0 (band-limits it enough for 22 kHz).
double polyBlep(double phase, double increment)
{
    if (phase < increment) {
        double x = phase / increment;
        return x + x - x * x - 1;
    }
    if (phase > 1 - increment) {
        double x = (phase - 1) / increment;
        return x * x + x + x + 1;
    }
    return 0;
}

double wrap(double phase)
{
    return phase - std::floor(phase);
}

// One period-shaped oscillator at `phase` in [0, 1).
double shapeAt(const Timbre& timbre, double phase, double increment)
{
    switch (timbre.wave) {
    case Wave::Square: {
        double duty = std::clamp(timbre.duty, 0.05, 0.95);
        double v = (phase < duty ? 1.0 : -1.0) + polyBlep(phase, increment)
            - polyBlep(wrap(phase + 1 - duty), increment);
        return v - (2 * duty - 1); // no offset, whatever the duty
    }
    case Wave::Saw:
        return 2 * phase - 1 - polyBlep(phase, increment);
    case Wave::Triangle:
        return 1 - 4 * std::abs(phase - 0.5);
    default:
        return std::sin(TWO_PI * phase);
    }
}

// A plucked string: a burst of seeded noise circulating in a delay of one period,
// blended with its neighbour on each pass so the high partials die first. The
// blend is lighter for higher strings, so every string rings about as long, and an
// all-pass makes up the fraction of a sample the period needs, without loss.
std::vector<float> pluckedString(double frequency, size_t length, uint32_t seed)
{
    frequency = std::max(frequency, LOWEST_STRING); // a string far below hearing would fill the memory
    double blend = std::clamp(0.5 * PLUCK_REFERENCE / frequency, 0.04, 0.5);
    double period = std::max(4.0, SAMPLE_RATE / frequency) - blend;
    size_t whole = size_t(period - 0.1);
    double fraction = period - double(whole);
    double allPass = (1 - fraction) / (1 + fraction);
    size_t burst = whole + 2;
    std::vector<float> out(std::max(length, burst));
    // The burst is softened first: its highest partials would die within a few
    // periods anyway, and as a spike they would only stand out above the tone.
    ArtRandom random(seed);
    LowPass soften;
    for (size_t n = 0; n < burst; ++n)
        out[n] = soften.step(float(random.unit() * 2 - 1), std::max(3 * frequency, BURST_CUTOFF));
    float mean = 0, peak = 0;
    for (size_t n = 0; n < burst; ++n)
        mean += out[n] / float(burst);
    for (size_t n = 0; n < burst; ++n)
        peak = std::max(peak, std::abs(out[n] -= mean));
    for (size_t n = 0; n < burst && peak > 0; ++n)
        out[n] /= peak;
    double before = 0;
    for (size_t n = burst; n < out.size(); ++n) {
        double blended = (1 - blend) * out[n - whole] + blend * out[n - whole - 1];
        out[n] = float(allPass * blended + before - allPass * out[n - 1]);
        before = blended;
    }
    out.resize(length);
    return out;
}

} // namespace

double noteFrequency(double note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

float LowPass::step(float in, double cutoff)
{
    if (cutoff != cutoff_) {
        cutoff_ = cutoff;
        k_ = 1 - std::exp(-TWO_PI * std::min(cutoff, 0.45 * SAMPLE_RATE) / SAMPLE_RATE);
    }
    double k = k_;
    a_ += float(k * (in - a_));
    b_ += float(k * (a_ - b_));
    return b_;
}

std::vector<float> renderTone(const Timbre& timbre, const Tone& tone)
{
    const double gate = std::max(tone.gate, 0.0);
    size_t length = size_t(std::ceil((gate + timbre.envelope.release) * SAMPLE_RATE)) + 1;
    std::vector<float> out(length);
    std::vector<float> string;
    if (timbre.wave == Wave::Pluck)
        string = pluckedString(noteFrequency(pitchAt(tone, 0) + timbre.transpose), length, tone.seed);
    ArtRandom random(tone.seed);
    double phase = 0, phase2 = 0, modPhase = 0, held = 0;
    double lastNote = -1000, increment = 0; // the pitch changes far less often than the samples
    const double detune = std::pow(2.0, timbre.detune / 1200);
    const bool filtered = timbre.lowpass > 0 || timbre.sweep > 0;
    LowPass filter;
    for (size_t n = 0; n < length; ++n) {
        double t = double(n) / SAMPLE_RATE;
        double note = pitchAt(tone, t) + timbre.transpose;
        if (timbre.slideTime > 0 && t < timbre.slideTime)
            note += timbre.slide * (1 - t / timbre.slideTime);
        if (timbre.vibratoDepth > 0 && t > timbre.vibratoDelay) {
            double since = t - timbre.vibratoDelay;
            note += timbre.vibratoDepth * std::min(1.0, since / VIBRATO_FADE_IN)
                * std::sin(TWO_PI * timbre.vibratoRate * since);
        }
        if (note != lastNote) {
            lastNote = note;
            increment = std::min(noteFrequency(note) / SAMPLE_RATE, 0.45);
        }
        double v = 0;
        if (timbre.wave == Wave::Noise) {
            // Sample-and-hold noise: high notes hiss, low notes rumble, as on a chip.
            held += increment * 8;
            if (n == 0 || held >= 1) {
                held -= std::floor(held);
                phase = random.unit() * 2 - 1;
            }
            v = phase;
        } else if (timbre.wave == Wave::Pluck) {
            v = string[n];
        } else if (timbre.wave == Wave::Bell) {
            double index = timbre.fmIndex * std::exp(-t / std::max(timbre.fmDecay, 1e-3));
            v = std::sin(TWO_PI * phase + index * std::sin(TWO_PI * modPhase));
            modPhase = wrap(modPhase + increment * timbre.fmRatio);
            phase = wrap(phase + increment);
        } else {
            v = shapeAt(timbre, phase, increment);
            phase = wrap(phase + increment);
            if (timbre.detune != 0) {
                v = 0.5 * (v + shapeAt(timbre, phase2, increment * detune));
                phase2 = wrap(phase2 + increment * detune);
            }
        }
        if (filtered)
            v = filter.step(float(v), timbre.lowpass + timbre.sweep * std::exp(-t / timbre.sweepTime));
        out[n] = float(v * envelopeAt(timbre.envelope, t, gate) * tone.velocity * timbre.gain);
    }
    return out;
}
