#pragma once
#include <cstdint>
#include <span>
#include <vector>

// How loud a sound is, the same way for every effect and theme: the RMS of its
// 50 ms blocks that lie within 20 dB of its loudest block, so that silences and
// fading tails do not count. Samples in [-1, 1], channels interleaved.
double gatedRms(std::span<const float> interleaved, int channels);
double peakOf(std::span<const float> samples);
double decibels(double level);
double fromDecibels(double db);

// Scales the sound to a gated RMS of `rmsDb`, or less where that would put its
// peak above `peakDb`.
void scaleToLoudness(std::vector<float>& interleaved, int channels, double rmsDb, double peakDb);
// Bends every sample above `kneeDb` smoothly toward `ceilingDb`, which none reaches.
void softLimit(std::vector<float>& samples, double kneeDb, double ceilingDb);

// Takes away the slow drift (below about 10 Hz) that would offset the waveform,
// each channel on its own; the last few milliseconds fade to silence when `fadeEnd`.
void removeDrift(std::vector<float>& interleaved, int channels, bool fadeEnd);

// 16-bit samples, rounded; never at full scale.
std::vector<int16_t> toPcm16(std::span<const float> samples);
