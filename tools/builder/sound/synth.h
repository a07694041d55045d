#pragma once
#include <cstdint>
#include <vector>

// Every sound of the game is rendered at this rate: effects as they are, music in
// stereo. 22050 Hz keeps the files small and is the rate of the era's sound cards.
constexpr int SAMPLE_RATE = 22050;

enum class Wave { Square, Triangle, Saw, Sine, Noise, Pluck, Bell, Drums };

// Attack and decay in seconds, sustain a level in [0, 1], release in seconds.
struct Envelope {
    double attack = 0.005;
    double decay = 0.08;
    double sustain = 0.7;
    double release = 0.06;
};

// How one voice sounds, whatever notes it plays.
struct Timbre {
    Wave wave = Wave::Square;
    double duty = 0.5; // square: the high part of a period
    Envelope envelope;
    double vibratoRate = 0, vibratoDepth = 0, vibratoDelay = 0; // Hz, semitones, seconds
    double lowpass = 0; // Hz, 0: open
    double sweep = 0, sweepTime = 0.1; // the cutoff opens by `sweep` Hz at the start, closing with this time
    double detune = 0; // cents of a second oscillator beside the first; 0: one oscillator
    double slide = 0,
           slideTime = 0; // a note starts `slide` semitones away and reaches its pitch in slideTime
    double fmRatio = 3.5, fmIndex = 2, fmDecay = 0.4; // bell: modulator ratio, depth, its decay in seconds
    double gain = 1;
    int transpose = 0; // semitones
};

// A pitch at a time after the start of a tone, as a note number (69 = A 440 Hz).
struct PitchPoint {
    double time;
    double note;
};

// One tone: its pitches in time order (stepped, or gliding from point to point),
// the time its gate stays open before the release, its loudness and its noise seed.
struct Tone {
    std::vector<PitchPoint> pitch;
    bool glide = false;
    double gate = 0.1;
    double velocity = 1;
    uint32_t seed = 1;
};

double noteFrequency(double note);

// The tone's samples, from its start to the end of its release.
std::vector<float> renderTone(const Timbre& timbre, const Tone& tone);

// One pole of low-pass; two in a row give the gentle slope of the era's filters.
class LowPass
{
public:
    float step(float in, double cutoff);

private:
    float a_ = 0, b_ = 0;
    double cutoff_ = -1, k_ = 0; // the last cutoff and its coefficient
};
