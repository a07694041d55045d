#pragma once
#include <cstdint>
#include <vector>

// The drum kit: k kick, s snare, h closed hat, o open hat, t low tom, m middle tom,
// c crash. Every drum is a pitch-dropping sine body and a burst of filtered noise.
bool isDrum(char key);

// One hit, `tune` semitones from the kit's own pitch.
std::vector<float> renderDrum(char key, double velocity, double tune, uint32_t seed);
