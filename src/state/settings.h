#pragma once
#include <cstdint>
#include <string>

// 1 normal; 2 slow: one more retrace wait per frame.
enum class GameSpeed : int32_t { NORMAL = 1, SLOW = 2 };
// 1: layers, water or lava, decorations and weather; 0: only the map and the actors.
enum class DetailLevel : int32_t { STRIPPED = 0, FULL = 1 };

// The player's choices for one run; two come from data/setup.dat, the rest start
// at their defaults and change only on the options screen.
struct Settings {
    int32_t screenFlags = 0;
    int32_t noSleep = 0;
    GameSpeed gameSpeed {};
    std::string paletteFile;
    DetailLevel detailLevel {};
    int32_t volume = 0;
    int32_t musicOn = 0;
    int32_t scrollMode = 0;
};

// VOLUME runs 0..4, a quarter of full volume a step.
constexpr int32_t VOLUME_STEPS = 4;

extern Settings settings;

// Reads screenFlags, an ignored value and noSleep; what cannot be read is 0.
void readSettingsFile(const std::string& name);
void setSettingDefaults();
// VOLUME and MUSIC as they stand, passed on to the sound.
void applySoundLevels();
