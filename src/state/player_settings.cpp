// The player's settings file: the help a player turns on and the key map.
#include "state/player_settings.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <span>

#include "platform/binary_io.h"
#include "platform/display_services.h"
#include "platform/game_keys.h"
#include "platform/player_folder.h"
#include "state/settings_lines.h"

PlayerSettings playerSettings;

namespace
{

// A few hundred lines at most; past this nothing is read.
constexpr size_t PLAYER_SETTINGS_FILE_LIMIT = 256 * 1024;
constexpr std::string_view KEY_PREFIX = "key.";

struct Switch {
    const char* name;
    bool PlayerSettings::*field;
};

constexpr std::array<Switch, 5> SWITCHES { {
    { "pod-markers", &PlayerSettings::podMarkers },
    { "rate-counter", &PlayerSettings::rateCounter },
    { "remember-taps", &PlayerSettings::rememberTaps },
    { "name-grid-pointer", &PlayerSettings::nameGridPointer },
    { "remember-options", &PlayerSettings::rememberOptions },
} };

std::string readSetting(
    std::string_view name, std::string_view value, PlayerSettings& out, const KeyBinder& bind)
{
    if (name.starts_with(KEY_PREFIX)) {
        std::string_view gameKey = name.substr(KEY_PREFIX.size());
        auto named = [gameKey](const GameKey& key) { return key.name == gameKey; };
        if (std::none_of(GAME_KEYS.begin(), GAME_KEYS.end(), named)) {
            // Appended, not added up: g++ 12 at -O3 warns of an overlap in "'" + string.
            std::string message = "'";
            return message.append(gameKey).append("' is not one of the game's keys");
        }
        return bind(gameKey, value);
    }
    for (const Switch& s : SWITCHES) {
        if (name != s.name)
            continue;
        if (!parseYesNo(value, out.*s.field))
            return std::string(name) + ": '" + std::string(value) + "' is neither yes nor no";
        return {};
    }
    return "unknown setting '" + std::string(name) + "'";
}

} // namespace

std::vector<std::string> parsePlayerSettings(
    std::string_view text, PlayerSettings& out, const KeyBinder& bind)
{
    return readSettingsLines(text, PLAYER_SETTINGS_FILE,
        [&](std::string_view name, std::string_view value) { return readSetting(name, value, out, bind); });
}

void readPlayerSettings()
{
    std::string folder = playerFolder();
    if (folder.empty())
        return;
    std::vector<uint8_t> bytes
        = readFileBytes(folder + "/" + PLAYER_SETTINGS_FILE, PLAYER_SETTINGS_FILE_LIMIT);
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    KeyBinder bind = [](std::string_view gameKey, std::string_view inputs) {
        return display().bindKeys(gameKey, inputs);
    };
    for (const std::string& complaint : parsePlayerSettings(text, playerSettings, bind))
        std::fprintf(stderr, "%s (line skipped)\n", complaint.c_str());
}

std::string writePlayerSettingsTemplate(std::string& error)
{
    std::string folder = playerFolder();
    if (folder.empty()) {
        error = "there is no player's folder: neither XDG_DATA_HOME nor HOME is set";
        return {};
    }
    std::string path = folder + "/" + PLAYER_SETTINGS_FILE;
    std::error_code failed;
    if (std::filesystem::exists(path, failed)) {
        error = path + " is already there; rename or remove it first, it is left as it is";
        return {};
    }
    std::filesystem::create_directories(folder, failed);
    std::string text = playerSettingsTemplate();
    if (!writeFileBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
        error = "cannot write " + path;
        return {};
    }
    return path;
}
