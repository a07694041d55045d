#pragma once
#include <cstdint>
#include <string>

// The player's choices for one run; two come from data/setup.dat, the rest start
// at their defaults and change only on the options screen.
struct Settings {
    int32_t screenFlags = 0;
    int32_t noSleep = 0;
    int32_t gameSpeed = 0;
    std::string paletteFile;
    int32_t detailLevel = 0;
    int32_t volume = 0;
    int32_t musicOn = 0;
    int32_t scrollMode = 0;
};

extern Settings settings;

// Reads screenFlags, an ignored value and noSleep; what cannot be read is 0.
void readSettingsFile(const std::string& name);
void setSettingDefaults();
