// niblo: the game in a window.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_paths.h"
#include "platform/game_folders.h"
#include "platform/player_folder.h"
#include "platform/program_exit.h"
#include "platform/recording_viewer.h"
#include "platform/run_keeper.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_display.h"
#include "platform/version.h"
#include "programs/recorded_demos.h"
#include "programs/replay_viewer.h"
#include "programs/window_arguments.h"
#include "screens/kept_games.h"
#include "shell/recorded_run.h"
#include "shell/startup.h"
#include "state/player_settings.h"

namespace
{

// Runs the game in an SDL window, from command line to exit status. Main answers what needs no
// window first, then sets the file folders and the display, which both ways onward use. A replay
// is watched and ends the program; otherwise sound, recorder, viewer, demos and game keeper are
// put in place before runProgram starts. A ProgramExit thrown from watching or playing is caught
// here and becomes the exit status.
int watchInWindow(const std::string& file, const DataFolder& data, SdlDisplay& window)
{
    SdlAudio speakers;
    try {
        return watchRecording(file, data.path, window, speakers);
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
}

// Every run is recorded, so that the games that make the table can be kept: into
// --record's file, or else the run's own.
std::unique_ptr<InputRecorder> recordRun(
    const std::string& file, SdlDisplay& window, const GameStart& start, std::string& error)
{
    if (!file.empty())
        return startRecording(file, window, start, error);
    return startRunRecording(window, start, error);
}

// --help, --version and --write-settings answer and leave before any window opens.
std::optional<int> answerWithoutWindow(const WindowArguments& options)
{
    if (options.help) {
        std::fputs(WINDOW_USAGE, stdout);
        return 0;
    }
    if (options.version) {
        // Printed by its length, so the version text needs no terminating null.
        std::printf("niblo %.*s\n", int(NIBLO_VERSION.size()), NIBLO_VERSION.data());
        return 0;
    }
    if (options.writeSettings) {
        std::string error;
        std::string path = writePlayerSettingsTemplate(error);
        // An empty path is the sign of failure, with the reason in `error`. The status is then 1,
        // while a bad command line gives 2.
        if (path.empty()) {
            std::fprintf(stderr, "niblo: %s\n", error.c_str());
            return 1;
        }
        std::printf("niblo: wrote %s\n", path.c_str());
        return 0;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    ParsedWindowArguments parsed = parseWindowArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "niblo: %s\n%s", parsed.error.c_str(), WINDOW_USAGE);
        return 2;
    }
    // Tests whether a status is there, not its value: 0 from --help also ends the program, and
    // only nullopt goes on to the window.
    if (std::optional<int> status = answerWithoutWindow(parsed.options))
        return *status;
    DataFolder data = findDataFolder(programFolder());
    useFileFolders(foldersFor(data, playerFolder()));
    SdlDisplay window;
    installDisplay(&window);
    // Leaves before the recorder and WindowSound below are made; watchInWindow brings its own
    // speakers.
    if (!parsed.options.replayFile.empty())
        return watchInWindow(parsed.options.replayFile, data, window);
    WindowSound sound;
    installAudio(&sound);
    GameStart start;
    start.setupHint = true;
    std::string error;
    std::unique_ptr<InputRecorder> recorder = recordRun(parsed.options.recordFile, window, start, error);
    // A recording asked for by name must start, or the run ends with 2. Without --record a failure
    // is only reported below, and the game is played all the same.
    if (!recorder && !parsed.options.recordFile.empty()) {
        std::fprintf(stderr, "niblo: %s\n", error.c_str());
        return 2;
    }
    if (!error.empty())
        std::fprintf(stderr, "niblo: %s; no game of this run is kept\n", error.c_str());
    installRecordingViewer(watchInThisProgram);
    RecordedDemos demos(data.path, window);
    installMenuDemos(&demos);
    std::unique_ptr<KeptGames> kept;
    // Keeping games takes both a running recorder and folders that may be written. `kept` is
    // declared after `recorder`, so it is destroyed before the recorder it was built on.
    if (recorder && fileFolders().writes) {
        kept = std::make_unique<KeptGames>(*recorder, window);
        installRunKeeper(kept.get());
    }
    int status = 0;
    // Caught here rather than left to end main, so that the recording is finished below however
    // the game ends. A plain return leaves the status 0.
    try {
        runProgram(start);
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    if (recorder) {
        recorder->finish(window);
        // Taken out while `kept` still lives, so no pointer to it outlasts main's locals.
        installRunKeeper(nullptr);
        // Asked only after finish. A failed recording is reported but leaves the game's exit
        // status alone.
        if (recorder->failed())
            std::fprintf(stderr, "niblo: the recording '%s' could not be written whole\n",
                parsed.options.recordFile.empty() ? RUN_RECORDING_FILE : parsed.options.recordFile.c_str());
    }
    return status;
}
