/*
 * Runs the headless game as a child process in the working folder and gathers its exit status,
 * state report and printed text. Key scripts and recordings both go through runWith, while the
 * other helpers prepare what a run reads or pick apart what it writes. The file names are fixed,
 * so each run replaces the files of the one before.
 */
#include "support/headless_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

#include "support/test_support.h"

namespace fs = std::filesystem;

void copyGameFolder(const std::string& to)
{
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(NIBLO_GAME_DIR)) {
        std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        if (name.rfind("niblo", 0) == 0 || name.rfind("screenshot", 0) == 0)
            continue;
        // Without an overwrite option, copying onto an existing file throws, so the target must
        // not already hold these files.
        fs::copy(entry.path(), fs::path(to) / name, fs::copy_options::recursive);
    }
}

namespace
{

HeadlessResult runWith(const std::string& arguments, const std::string& game)
{
    // A report left by an earlier run would otherwise be read as this run's if the program wrote
    // none.
    fs::remove("state.json");
    std::string command = std::string(NIBLO_HEADLESS) + " --data " + game + " --state state.json " + arguments
        + " > stdout.txt 2> stderr.txt";
    HeadlessResult result;
    int raw = std::system(command.c_str());
    // The raw value is a wait status, from which the macro extracts the exit code; an abnormal end
    // gives -1.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream state("state.json"), output("stdout.txt"), errors("stderr.txt");
    result.state.assign(std::istreambuf_iterator<char>(state), std::istreambuf_iterator<char>());
    result.stdoutText.assign(std::istreambuf_iterator<char>(output), std::istreambuf_iterator<char>());
    result.stderrText.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    return result;
}

} // namespace

HeadlessResult runHeadless(const std::string& keys, const std::string& arguments, const std::string& game)
{
    writeFile("keys.txt", keys);
    return runWith("--keys keys.txt " + arguments, game);
}

HeadlessResult replayHeadless(
    const std::string& recording, const std::string& arguments, const std::string& game)
{
    return runWith("--replay " + recording + " " + arguments, game);
}

std::string playerFolderWith(const std::string& settingsText)
{
    fs::remove_all("player");
    fs::create_directories("player");
    if (!settingsText.empty())
        writeFile("player/niblo.ini", settingsText);
    // The spaces on both sides let callers join this directly to other arguments.
    return " --player player ";
}

std::string tap(int tick, const char* key)
{
    return hold(tick, tick + 1, key);
}

std::string hold(int from, int to, const char* key)
{
    // For example, 5, 9 and a key K give "5 +K" and "9 -K" on two lines.
    return std::to_string(from) + " +" + key + "\n" + std::to_string(to) + " -" + key + "\n";
}

std::string jsonField(const std::string& json, const std::string& name)
{
    // The first match in the text wins, and the value must follow the colon without a space.
    std::string key = "\"" + name + "\":";
    size_t at = json.find(key);
    if (at == std::string::npos)
        return "";
    at += key.size();
    // A quoted value is returned without its quotes, ending at the next quote; others run to the
    // next comma or brace, so "tick":12} gives 12.
    if (json[at] == '"')
        return json.substr(at + 1, json.find('"', at + 1) - at - 1);
    return json.substr(at, json.find_first_of(",}", at) - at);
}

std::vector<std::string> traceLines(const std::string& file)
{
    std::ifstream trace(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(trace, line);)
        lines.push_back(line);
    return lines;
}
