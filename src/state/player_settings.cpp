// The player's settings file: the help a player turns on and the key map.
#include "state/player_settings.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>

#include "platform/audio.h"
#include "platform/binary_io.h"
#include "platform/display_services.h"
#include "platform/file_paths.h"
#include "platform/game_keys.h"
#include "platform/player_folder.h"
#include "state/settings_lines.h"

// Turns the player's settings file into the shared playerSettings object and the display's key
// map, and writes both back into that file. On the way in, readPlayerSettings fetches the text and
// parsePlayerSettings has it split into lines, with readSetting judging one name and value at a
// time. On the way out, helpLines lists the fields as named lines and settingsWithLines merges
// them into the old text, or into the template when there is no file. Refusals travel as strings,
// where an empty one from a reader means the line was taken.
PlayerSettings playerSettings;

namespace
{

// A few hundred lines at most; the whole lines within this are read.
constexpr size_t PLAYER_SETTINGS_FILE_LIMIT = 256 * 1024;
constexpr std::string_view KEY_PREFIX = "key.";

// Ties a setting's name to its field by a pointer to member, so that the same table drives
// readSetting and helpLines; a yes/no setting missing from it is neither read nor written.
struct Switch {
    const char* name;
    bool PlayerSettings::*field;
};

constexpr std::array<Switch, 7> SWITCHES { {
    { "pod-markers", &PlayerSettings::podMarkers },
    { "rate-counter", &PlayerSettings::rateCounter },
    { "remember-taps", &PlayerSettings::rememberTaps },
    { "name-grid-pointer", &PlayerSettings::nameGridPointer },
    { "remember-options", &PlayerSettings::rememberOptions },
    { "vibration", &PlayerSettings::vibration },
    { "menu-demo", &PlayerSettings::menuDemo },
} };

constexpr std::string_view PRACTICE = "practice";
constexpr std::string_view REACHED = "reached";
constexpr std::string_view MENU_DEMO_WAIT = "menu-demo-wait";

bool parseStage(std::string_view value, int32_t& out)
{
    // Parsed into a local so that `out` keeps its old value on failure. The end check refuses
    // trailing characters, as in "3x", an overflowing number comes back as an error, and "7" fails
    // the range, which ends at 6.
    int32_t stage = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), stage);
    if (error != std::errc {} || end != value.data() + value.size() || stage < 1
        || stage > PRACTICE_LAST_STAGE)
        return false;
    out = stage;
    return true;
}

std::string readSetting(
    std::string_view name, std::string_view value, PlayerSettings& out, const KeyBinder& bind)
{
    // Keys are told by their prefix and go to the display's map rather than into `out`: "key.up"
    // leaves "up" as the name to look for.
    if (name.starts_with(KEY_PREFIX)) {
        std::string_view gameKey = name.substr(KEY_PREFIX.size());
        auto named = [gameKey](const GameKey& key) { return key.name == gameKey; };
        if (std::none_of(GAME_KEYS.begin(), GAME_KEYS.end(), named)) {
            // Appended, not added up: g++ 12 at -O3 warns of an overlap in "'" + string.
            std::string message = "'";
            return message.append(gameKey).append("' is not one of the game's keys");
        }
        // The binder's answer becomes the line's own result, so inputs it refuses are reported
        // like any other bad value.
        return bind(gameKey, value);
    }
    for (const Switch& s : SWITCHES) {
        if (name != s.name)
            continue;
        // parseYesNo writes the field only when it knows the word; a refused value leaves the
        // earlier setting standing.
        if (!parseYesNo(value, out.*s.field))
            return std::string(name) + ": '" + std::string(value) + "' is neither yes nor no";
        return {};
    }
    if (name == PRACTICE) {
        // "no" is the one word that turns practice off. A "yes" parses too but fails the `!yes`
        // test, falls through to parseStage and is refused there, as is "0".
        bool yes = true;
        if (parseYesNo(value, yes) && !yes) {
            out.practice = 0;
            return {};
        }
        if (!parseStage(value, out.practice))
            return "practice: '" + std::string(value) + "' is neither no nor a stage from 1 to "
                + std::to_string(PRACTICE_LAST_STAGE);
        return {};
    }
    if (name == REACHED) {
        if (!parseStage(value, out.reached))
            return "reached: '" + std::string(value) + "' is not a stage from 1 to "
                + std::to_string(PRACTICE_LAST_STAGE);
        return {};
    }
    if (name == MENU_DEMO_WAIT) {
        // Handled like a stage number: the whole value must be digits within range, and the field
        // changes after the checks have passed.
        int32_t seconds = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        if (error != std::errc {} || end != value.data() + value.size() || seconds < 1
            || seconds > MENU_DEMO_LONGEST_WAIT)
            return "menu-demo-wait: '" + std::string(value) + "' is not a number of seconds from 1 to "
                + std::to_string(MENU_DEMO_LONGEST_WAIT);
        out.menuDemoWait = seconds;
        return {};
    }
    return "unknown setting '" + std::string(name) + "'";
}

} // namespace

std::vector<std::string> parsePlayerSettings(
    std::string_view text, PlayerSettings& out, const KeyBinder& bind)
{
    // Lines apply in file order, so of two good lines with the same name the later one holds.
    std::vector<std::string> complaints = readSettingsLines(text, PLAYER_SETTINGS_FILE,
        [&](std::string_view name, std::string_view value) { return readSetting(name, value, out, bind); });
    // Only a stage already played is practised; the lines may come in any order.
    if (out.practice > out.reached) {
        // With practice = 4 and reached = 2, practice becomes 0. A file without a reached line is
        // held to what `out` came in with, 1 by default. Two lines are involved, so the message
        // carries no line number.
        complaints.push_back(std::string(PLAYER_SETTINGS_FILE)
            + ": practice = " + std::to_string(out.practice) + " is past the stage reached ("
            + std::to_string(out.reached) + "); practice is off");
        out.practice = 0;
    }
    return complaints;
}

void readPlayerSettings()
{
    std::string folder = playerFolder();
    // Without a folder nothing is read and the settings keep the values they had.
    if (folder.empty())
        return;
    SettingsFileText read
        = readSettingsFileText(folder + "/" + PLAYER_SETTINGS_FILE, PLAYER_SETTINGS_FILE_LIMIT);
    if (!read.note.empty())
        std::fprintf(stderr, "niblo: %s\n", read.note.c_str());
    KeyBinder bind = [](std::string_view gameKey, std::string_view inputs) {
        return display().bindKeys(gameKey, inputs);
    };
    for (const std::string& complaint : parsePlayerSettings(read.text, playerSettings, bind))
        std::fprintf(stderr, "%s (line skipped)\n", complaint.c_str());
    // Comes after the parse, so that the sound gets the vibration value the file ended up with.
    audio().setPulses(playerSettings.vibration);
}

// Success is the path with `error` untouched; failure is an empty string with the reason in
// `error`.
std::string writePlayerSettingsTemplate(std::string& error)
{
    std::string folder = playerFolder();
    if (folder.empty()) {
        error = "there is no player's folder: neither XDG_DATA_HOME nor HOME is set";
        return {};
    }
    std::string path = folder + "/" + PLAYER_SETTINGS_FILE;
    // With an error code to fill, the status call reports trouble through its result instead of
    // throwing.
    std::error_code failed;
    // A link by the name is the player's too, even one that leads nowhere.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, failed))) {
        error = path + " is already there; rename or remove it first, it is left as it is";
        return {};
    }
    if (!makeFolders(folder)) {
        error = "cannot make the folder " + folder + " (" + std::strerror(errno) + ")";
        return {};
    }
    std::string text = playerSettingsTemplate();
    if (!writeFileBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
        error = "cannot write " + path;
        return {};
    }
    return path;
}

namespace
{

// "name = value" or "# name = value" of one of `lines`: its index, and whether the
// line is commented out; -1 for any other line.
int lineNamed(std::string_view line, const std::vector<SettingLine>& lines, bool& commented)
{
    size_t start = line.find_first_not_of(" \t");
    commented = start != std::string_view::npos && line[start] == '#';
    // One '#' is stepped over, with the blanks after it. A line starting "##" therefore matches no
    // name and is kept as plain comment.
    if (commented)
        start = line.find_first_not_of(" \t", start + 1);
    if (start == std::string_view::npos)
        return -1;
    std::string_view rest = line.substr(start);
    for (size_t k = 0; k < lines.size(); ++k) {
        std::string_view name = lines[k].name;
        if (!rest.starts_with(name))
            continue;
        // The name must be followed by '=', blanks aside. "menu-demo-wait = 30" starts with
        // "menu-demo", but '-' comes next, so it is not taken for that setting; prose that merely
        // begins with a name is passed over the same way.
        std::string_view after = rest.substr(name.size());
        size_t equals = after.find_first_not_of(" \t");
        if (equals != std::string_view::npos && after[equals] == '=')
            return int(k);
    }
    return -1;
}

// Each line made here has a value, so merging never comments a help out. menu-demo-wait is not
// among them, and its line in the file stays as the player wrote it.
std::vector<SettingLine> helpLines(const PlayerSettings& helps)
{
    std::vector<SettingLine> lines;
    for (const Switch& s : SWITCHES)
        lines.push_back({ s.name, helps.*s.field ? "yes" : "no" });
    // Stage 0 is written as "no", since readSetting does not accept a 0.
    lines.push_back({ std::string(PRACTICE), helps.practice == 0 ? "no" : std::to_string(helps.practice) });
    lines.push_back({ std::string(REACHED), std::to_string(helps.reached) });
    return lines;
}

} // namespace

std::string settingsWithLines(std::string_view text, const std::vector<SettingLine>& named)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // A last line without a newline is taken to the end of the text, and gains one when the
        // lines are joined again.
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        start = end == std::string_view::npos ? text.size() : end + 1;
    }
    // Dereferences the value, so callers must first check that there is one.
    auto active = [&](size_t k) { return named[k].name + " = " + *named[k].value; };
    std::vector<int> set(named.size()); // 0: no line, 1: a commented one, 2: an active one
    // Meaningful for a setting only while its `set` entry is 1.
    std::vector<size_t> at(named.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        bool commented = false;
        int found = lineNamed(lines[i], named, commented);
        if (found < 0)
            continue;
        size_t k = size_t(found);
        // Each active line of a name is rewritten, so duplicates end up agreeing whichever one is
        // read last. The whole line is replaced, including a comment at its end.
        if (!commented) {
            // A setting back to its default keeps its line, as a comment.
            lines[i] = named[k].value ? active(k) : "# " + lines[i];
            set[k] = 2;
        } else if (set[k] == 0) {
            // Just noted for now, because an active line may still follow. Given "# practice = 1"
            // and later "practice = 3", the second is changed and the first stays a comment.
            set[k] = 1;
            at[k] = i;
        }
    }
    // Runs once the whole text has been seen, when it is certain that these settings have no
    // active line.
    for (size_t k = 0; k < named.size(); ++k)
        if (set[k] == 1 && named[k].value)
            lines[at[k]] = active(k);
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    // Settings the text never mentioned go at the end; one without a value needs no line, being at
    // its default already.
    for (size_t k = 0; k < named.size(); ++k)
        if (set[k] == 0 && named[k].value)
            out += active(k) + "\n";
    return out;
}

std::string playerSettingsWithHelps(std::string_view text, const PlayerSettings& helps)
{
    return settingsWithLines(text, helpLines(helps));
}

std::string writePlayerSettings()
{
    std::string folder = playerFolder();
    if (folder.empty())
        return "there is no player's folder to keep the settings in";
    std::string path = folder + "/" + PLAYER_SETTINGS_FILE;
    SettingsFileText read = readSettingsFileText(path, PLAYER_SETTINGS_FILE_LIMIT);
    // A note means the text is incomplete or could not be read. Writing it back would lose the
    // part that was left out, so the save stops here.
    if (!read.note.empty())
        return read.note + "; it is left as it is";
    std::error_code failed;
    std::filesystem::file_status status = std::filesystem::symlink_status(path, failed);
    // A link is the player's own arrangement: used, never replaced by a file.
    if (std::filesystem::is_symlink(status))
        return path + " is a link; it is left as it is";
    // An existing file is merged into even when empty; the template is for a missing one.
    bool there = std::filesystem::exists(status);
    std::vector<SettingLine> lines = helpLines(playerSettings);
    // The keys as setup left them, where the backend reads keys of its own.
    if (MappedKeys* keys = display().playerKeys())
        for (const GameKey& key : GAME_KEYS) {
            const std::string name = std::string(KEY_PREFIX) + std::string(key.name);
            // A key the player has not chosen gets no value, which comments out an active line of
            // it. Where the display has no such map this loop is skipped, and the file's key lines
            // pass through unchanged.
            if (keys->map().chosen(key.name))
                lines.push_back({ name, keys->map().inputsOf(key.name) });
            else
                lines.push_back({ name, std::nullopt });
        }
    std::string text = settingsWithLines(there ? read.text : playerSettingsTemplate(), lines);
    // The folder has to exist before the file can be written into it.
    if (!makeFolders(folder))
        return "cannot make the folder " + folder + " (" + std::strerror(errno) + ")";
    if (!writeFileBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())))
        return "cannot write " + path;
    return {};
}
