#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The loudness every sound is held to (levels.h says how it is measured). Effects
// sit above the music: their RMS aims at -12 dBFS with peaks at most -3 dBFS;
// themes and jingles at an RMS of -18 dBFS, peaks bent below -3 dBFS.
constexpr double EFFECT_RMS_DB = -12, EFFECT_PEAK_DB = -3;
constexpr double MUSIC_RMS_DB = -18, MUSIC_KNEE_DB = -6, MUSIC_CEILING_DB = -3;

struct SoundFile {
    std::string name; // under data/sound/
    std::vector<uint8_t> bytes;
};

// Every effect of assets/sound/effects.txt as NAME.wav, every other source
// assets/sound/NAME.txt as the piece NAME.ogg.
std::vector<SoundFile> buildSounds(const std::filesystem::path& soundSources);
