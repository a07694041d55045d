// The settings: the file's values and the defaults.
#include "state/settings.h"

#include "platform/audio.h"
#include "platform/binary_io.h"
#include "platform/int_reader.h"

Settings settings;

namespace
{
// Nothing sensible is longer than a line; more is not read.
constexpr size_t SETTINGS_FILE_LIMIT = 4096;
} // namespace

void readSettingsFile(const std::string& name)
{
    std::vector<uint8_t> text = readFileBytes(name, SETTINGS_FILE_LIMIT);
    IntReader values(text);
    settings.screenFlags = values.next();
    values.next();
    settings.noSleep = values.next();
}

void setSettingDefaults()
{
    settings.volume = 3;
    settings.musicOn = 1;
    settings.gameSpeed = GameSpeed::NORMAL;
    settings.detailLevel = DetailLevel::FULL;
    settings.paletteFile = "NORMAL.PAL";
    settings.scrollMode = 0;
}

void applySoundLevels()
{
    audio().setLevels(settings.volume * 100 / VOLUME_STEPS, settings.musicOn == 1);
}
