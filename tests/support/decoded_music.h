#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A piece read back as the game's mixer reads it, through libvorbisfile.
struct Decoded {
    int rate = 0, channels = 0;
    std::vector<int16_t> pcm; // interleaved
    std::vector<float> samples() const;
};

// Nothing (no channels) where the file is missing or not Ogg Vorbis.
Decoded decodeOgg(const std::string& path);
