#pragma once
#include <string>
#include <vector>

// What niblo was asked to do on its command line.
struct WindowArguments {
    bool help = false;
    bool version = false;
    std::string recordFile; // --record: where the run's recording goes
    std::string replayFile; // --replay: the recording to watch
    bool writeSettings = false; // write the player's settings file, all commented out
};

// The options, or an error naming the first argument that is not one.
struct ParsedWindowArguments {
    WindowArguments options;
    std::string error;
};

ParsedWindowArguments parseWindowArguments(const std::vector<std::string>& arguments);

// The usage text, for --help and after an error.
extern const char* const WINDOW_USAGE;
