#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless_display.h"

// What niblo-headless was asked to do on its command line.
struct RunnerArguments {
    std::string dataDir;
    std::string playerDir; // none unless named, so a run never reads the developer's own
    std::string keysFile;
    int64_t ticks = 36000;
    double clock = 43200;
    std::vector<ShotRequest> shots;
    std::string stateFile;
    std::string traceFile;
    std::string recordFile;
    std::string replayFile;
    std::string gifFile; // a clip of the replay
    int64_t gifFrom = 0;
    int64_t gifTo = -1; // none: to the replay's end
    int gifScale = 1;
    int32_t stage = 1;
    bool bot = false;
    bool attract = false; // the menu plays its demos when idle, as the window's does
};

// The options; or an error naming the bad argument; or, for --help and
// --version, the text to show before ending.
struct ParsedRunnerArguments {
    RunnerArguments options;
    std::string error;
    std::string show;
};

// Files are named relative to `startFolder`, where the runner was started, not
// to the game folder it changes into.
ParsedRunnerArguments parseRunnerArguments(
    const std::vector<std::string>& arguments, const std::string& startFolder);

// The largest key script read: hours of play need a few megabytes.
constexpr size_t MAX_KEY_SCRIPT = 16u << 20;

// The key script of --keys ("-": standard input), a regular file of at most
// MAX_KEY_SCRIPT bytes; false with `error` naming the file or its bad line.
bool readKeyScript(const std::string& file, std::vector<KeyEvent>& events, std::string& error);

extern const char* const RUNNER_USAGE;
