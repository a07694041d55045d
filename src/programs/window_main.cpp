// niblo: the game in a window.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_folders.h"
#include "platform/player_folder.h"
#include "platform/program_exit.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_display.h"
#include "platform/version.h"
#include "programs/replay_viewer.h"
#include "programs/window_arguments.h"
#include "shell/recorded_run.h"
#include "shell/startup.h"
#include "state/player_settings.h"

namespace
{

int watchInWindow(const std::string& file, const DataFolder& data, SdlDisplay& window)
{
    SdlAudio speakers;
    try {
        return watchRecording(file, data.path, window, speakers);
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
}

} // namespace

int main(int argc, char** argv)
{
    ParsedWindowArguments parsed = parseWindowArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "niblo: %s\n%s", parsed.error.c_str(), WINDOW_USAGE);
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(WINDOW_USAGE, stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("niblo %.*s\n", int(NIBLO_VERSION.size()), NIBLO_VERSION.data());
        return 0;
    }
    if (parsed.options.writeSettings) {
        std::string error;
        std::string path = writePlayerSettingsTemplate(error);
        if (path.empty()) {
            std::fprintf(stderr, "niblo: %s\n", error.c_str());
            return 1;
        }
        std::printf("niblo: wrote %s\n", path.c_str());
        return 0;
    }
    DataFolder data = findDataFolder(programFolder());
    useFileFolders(foldersFor(data, playerFolder()));
    SdlDisplay window;
    installDisplay(&window);
    if (!parsed.options.replayFile.empty())
        return watchInWindow(parsed.options.replayFile, data, window);
    WindowSound sound;
    installAudio(&sound);
    std::unique_ptr<InputRecorder> recorder;
    if (!parsed.options.recordFile.empty()) {
        std::string error;
        recorder = startRecording(parsed.options.recordFile, window, GameStart {}, error);
        if (!recorder) {
            std::fprintf(stderr, "niblo: %s\n", error.c_str());
            return 2;
        }
    }
    int status = 0;
    try {
        GameStart start;
        // A replay could not know whether the player's folder was new.
        start.setupHint = !recorder;
        runProgram(start);
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    if (recorder) {
        recorder->finish(window);
        if (recorder->failed())
            std::fprintf(stderr, "niblo: the recording '%s' could not be written whole\n",
                parsed.options.recordFile.c_str());
    }
    return status;
}
