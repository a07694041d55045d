#pragma once
#include <string>
#include <vector>

// A copy of the built game folder in the working folder, so a run's screenshots
// and written files stay out of the build.
void copyGameFolder(const std::string& to = "game");

struct HeadlessResult {
    int status = -1;
    std::string state; // the state file's JSON
    std::string stdoutText;
    std::string stderrText;
};

// Runs niblo-headless on the game folder with a key script and extra arguments.
HeadlessResult runHeadless(
    const std::string& keys, const std::string& arguments, const std::string& game = "game");

// Replays a recording on the game folder with extra arguments (no key script: a
// replay's keys are its recording's).
HeadlessResult replayHeadless(
    const std::string& recording, const std::string& arguments = "", const std::string& game = "game");

// A fresh player's folder, "player", holding niblo.ini with this text (none when
// the text is empty); the runner's arguments that name it.
std::string playerFolderWith(const std::string& settingsText);

// Key script lines: a key held for one frame at a tick, or from one tick to another.
std::string tap(int tick, const char* key);
std::string hold(int from, int to, const char* key);

// The text of a top-level JSON field ("quit", 12, ...) in a state report.
std::string jsonField(const std::string& json, const std::string& name);

// The lines of a --trace file, one a frame.
std::vector<std::string> traceLines(const std::string& file);
