#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The loudness every sound is held to (levels.h says how it is measured). Effects
// sit above the music: their RMS aims at -13 dBFS, their peaks bent below -3 dBFS
// (by at most 3 dB; an effect too spiky for that stays quieter). Themes and
// jingles aim at an RMS of -18 dBFS, their peaks bent the same way.
constexpr double EFFECT_RMS_DB = -13, EFFECT_KNEE_DB = -6, EFFECT_CEILING_DB = -3, EFFECT_MOST_BEND_DB = 3;
constexpr double MUSIC_RMS_DB = -18, MUSIC_KNEE_DB = -6, MUSIC_CEILING_DB = -3, MUSIC_MOST_BEND_DB = 3;

struct SoundFile {
    std::string name; // under data/sound/
    std::vector<uint8_t> bytes;
};

// Every effect of assets/sound/effects.txt as NAME.wav, every other source
// assets/sound/NAME.txt as the piece NAME.ogg.
std::vector<SoundFile> buildSounds(const std::filesystem::path& soundSources);
