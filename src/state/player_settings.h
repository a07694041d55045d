#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Help a player turns on in niblo.ini; each is off (the game as it always was)
// until asked for.
struct PlayerSettings {
    bool podMarkers = false; // both pods' colours beside the status line
    bool rateCounter = true; // the frame rate on the playfield
    bool rememberTaps = false; // a key tapped during a glide acts when it ends
    bool nameGridPointer = false; // clicks and typed letters on the name grid
    bool rememberOptions = false; // options.ini kept in the player's folder
    bool vibration = false; // a pulse on a death and on a pod turned red
    bool menuDemo = true; // the menu plays a demo when nobody has pressed a key for a while
    int32_t menuDemoWait = 30; // that while, in seconds
    int32_t practice = 0; // the stage a practice game starts at, lives never lost, no table; 0: off
    int32_t reached = 1; // the highest stage a game on this machine has entered
};

// The stages a practice can start at: 1 up to the game's last.
constexpr int32_t PRACTICE_LAST_STAGE = 6;
// The menu's wait before its demo, in seconds.
constexpr int32_t MENU_DEMO_LONGEST_WAIT = 600;

extern PlayerSettings playerSettings;

constexpr const char* PLAYER_SETTINGS_FILE = "niblo.ini";

// The backend's answer to one key map line: an error, or empty when taken.
using KeyBinder = std::function<std::string(std::string_view gameKey, std::string_view inputs)>;

// Reads the settings text into `out` and hands each key map line to `bind`; every
// bad line is skipped and named ("niblo.ini:LINE: ...") in the returned list.
std::vector<std::string> parsePlayerSettings(
    std::string_view text, PlayerSettings& out, const KeyBinder& bind);
// niblo.ini of the player's folder, when there is one, into `playerSettings` and the
// display's key map; the bad lines are named on standard error.
void readPlayerSettings();
// The file --write-settings writes: every line commented out, each explained.
std::string playerSettingsTemplate();
// The settings text with each help's line saying what `helps` holds: the line
// that sets it changed, else the template's commented one taken in, else one
// added; every other line (the keys, comments) as it was.
std::string playerSettingsWithHelps(std::string_view text, const PlayerSettings& helps);
// A line of the settings file by its name: the value it sets, or none for a
// setting back to its default (an active line of it commented out).
struct SettingLine {
    std::string name;
    std::optional<std::string> value;
};
// The settings text with each named line saying what it holds: the active line
// changed, else the first commented one taken in, else one added; every other
// line (comments, other settings) as it was.
std::string settingsWithLines(std::string_view text, const std::vector<SettingLine>& lines);
// niblo.ini rewritten whole with the helps as they stand (from the template when
// there is none yet); the error, or empty.
std::string writePlayerSettings();
// Writes the template into the player's folder, creating it; never over an
// existing file. The file's path, or an error in `error`.
std::string writePlayerSettingsTemplate(std::string& error);
