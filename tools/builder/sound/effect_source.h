#pragma once
#include <string>
#include <vector>

#include "synth.h"

// One voice of an effect: its timbre, when it starts, its notes and how long its
// gate stays open.
struct EffectLayer {
    Timbre timbre;
    double start = 0; // seconds after the effect starts
    Tone tone;
};

struct Effect {
    std::string name;
    std::vector<EffectLayer> layers;
};

// The effects source: "effect NAME" starts an effect, each following line is one
// layer ("WAVE key values..."); "effect NAME like OTHER transpose N" repeats an
// earlier effect N semitones higher. The file's own head documents the keys.
std::vector<Effect> parseEffects(const std::string& text, const std::string& file);

// The effect's samples (mono, unscaled): every layer mixed from its start to the
// end of its release.
std::vector<float> renderEffect(const Effect& effect);
