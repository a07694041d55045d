#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Effects are 16-bit PCM WAV: no decoder to wait for, so they start the instant
// the game asks, and SDL_mixer and a browser's WebAudio both read them.
std::vector<uint8_t> encodeWav(std::span<const int16_t> samples, int rate, int channels);

struct WavSound {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples; // interleaved
};

// A PCM 16-bit WAV file's sound; nothing for anything else. Chunk sizes are
// checked against the bytes there, so no input reads outside them.
std::optional<WavSound> readWav(std::span<const uint8_t> bytes);
