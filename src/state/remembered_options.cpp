// The options remembered from one start to the next.
#include "state/remembered_options.h"

#include <cstdio>
#include <span>

#include "platform/binary_io.h"
#include "platform/file_paths.h"
#include "platform/player_folder.h"
#include "state/settings_lines.h"

namespace
{

// Six short lines and a comment; the whole lines within this are read.
constexpr size_t OPTIONS_FILE_LIMIT = 64 * 1024;

// A value of two words: the first is `a`, the second `b`.
template <typename T>
bool readPair(std::string_view value, const char* first, const char* second, T a, T b, T& out)
{
    // The words must match exactly, case included; with neither, `out` is not touched.
    if (value == first)
        out = a;
    else if (value == second)
        out = b;
    else
        return false;
    return true;
}

std::string readOption(std::string_view name, std::string_view value, Settings& into)
{
    // Stays false when a known option has a bad value, which gives a different complaint from an
    // unknown name.
    bool taken = false;
    if (name == "game-speed")
        taken = readPair(value, "normal", "slow", GameSpeed::NORMAL, GameSpeed::SLOW, into.gameSpeed);
    else if (name == "palette")
        taken = readPair(value, "normal", "bright", std::string("NORMAL.PAL"), std::string("BRIGHT.PAL"),
            into.paletteFile);
    else if (name == "detail-level")
        taken
            = readPair(value, "full", "stripped", DetailLevel::FULL, DetailLevel::STRIPPED, into.detailLevel);
    else if (name == "music")
        taken = readPair(value, "yes", "no", 1, 0, into.musicOn);
    else if (name == "scrolling")
        taken = readPair(value, "limited", "continuous", 0, 1, into.scrollMode);
    else if (name == "volume") {
        // The size is tested first, so an empty value is never indexed. One digit from 0 to 4
        // passes; "5" and "03" do not.
        taken = value.size() == 1 && value[0] >= '0' && value[0] <= '0' + VOLUME_STEPS;
        if (taken)
            into.volume = value[0] - '0';
    } else
        return "unknown option '" + std::string(name) + "'";
    return taken ? "" : std::string(name) + ": '" + std::string(value) + "' is not one of its values";
}

std::string optionsPath()
{
    // An empty path stands for having no player's folder, and both callers then do nothing.
    std::string folder = playerFolder();
    return folder.empty() ? "" : folder + "/" + REMEMBERED_OPTIONS_FILE;
}

} // namespace

std::string rememberedOptionsText(const Settings& from)
{
    // The words picked here must be ones readOption accepts, or the file is refused at the next
    // start. Each test names one value and anything else gets the other word: a palette file other
    // than NORMAL.PAL is written as "bright".
    auto pick = [](bool first, const char* a, const char* b) { return std::string(first ? a : b); };
    return "# The options screen's values, written by the game when one changes.\n"
           "game-speed = "
        + pick(from.gameSpeed == GameSpeed::NORMAL, "normal", "slow")
        + "\npalette = " + pick(from.paletteFile == "NORMAL.PAL", "normal", "bright")
        + "\ndetail-level = " + pick(from.detailLevel == DetailLevel::FULL, "full", "stripped")
        + "\nvolume = " + std::to_string(from.volume) + "\nmusic = " + pick(from.musicOn == 1, "yes", "no")
        + "\nscrolling = " + pick(from.scrollMode == 1, "continuous", "limited") + "\n";
}

std::vector<std::string> parseRememberedOptions(std::string_view text, Settings& into)
{
    // The lines are applied to a copy, which starts from the current values so that options
    // missing from the text keep theirs.
    Settings read = into;
    std::vector<std::string> complaints = readSettingsLines(text, REMEMBERED_OPTIONS_FILE,
        [&read](std::string_view name, std::string_view value) { return readOption(name, value, read); });
    // One bad line discards the good ones too: a valid "music = no" has no effect beside "volume =
    // 9".
    if (complaints.empty())
        into = read;
    return complaints;
}

void readRememberedOptions()
{
    std::string path = optionsPath();
    if (path.empty())
        return;
    SettingsFileText read = readSettingsFileText(path, OPTIONS_FILE_LIMIT);
    if (!read.note.empty())
        std::fprintf(stderr, "niblo: %s\n", read.note.c_str());
    // The defaults must be in `settings` before this, since they remain when the file is refused,
    // and setSettingDefaults called later would overwrite what was read.
    std::vector<std::string> complaints = parseRememberedOptions(read.text, settings);
    for (const std::string& complaint : complaints)
        std::fprintf(stderr, "%s\n", complaint.c_str());
    if (!complaints.empty())
        std::fprintf(stderr, "%s: the options start at their defaults\n", REMEMBERED_OPTIONS_FILE);
}

void writeRememberedOptions()
{
    std::string path = optionsPath();
    if (path.empty())
        return;
    std::string text = rememberedOptionsText(settings);
    // The folder is made first; if that fails the write is not tried, and either failure gives the
    // same message without stopping the game.
    if (!makeFolders(playerFolder())
        || !writeFileBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())))
        std::fprintf(stderr, "niblo: the options could not be kept in %s\n", path.c_str());
}
