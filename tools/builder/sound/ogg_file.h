#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Music is Ogg Vorbis: a minute of stereo in a few hundred kilobytes, which
// SDL_mixer (through libvorbisfile) and a browser's WebAudio both decode. The
// stream's serial number is fixed, so the same samples always give the same bytes;
// its last granule position holds the exact length, so a loop keeps every sample.
// Nothing above `topKhz` is encoded.
std::vector<uint8_t> encodeOggVorbis(std::span<const float> interleaved, int channels, int rate,
    float quality, double topKhz, const std::string& title);
