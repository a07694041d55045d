// niblo-headless: the whole game on a virtual clock, with keys from a script or the automatic player.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/binary_io.h"
#include "platform/file_paths.h"
#include "platform/game_folders.h"
#include "platform/player_folder.h"
#include "platform/run_keeper.h"
#include "programs/gif_clip.h"
#include "programs/output_file.h"
#include "programs/recorded_demos.h"
#include "programs/replay.h"
#include "programs/runner.h"
#include "programs/runner_arguments.h"
#include "screens/kept_games.h"
#include "shell/recorded_run.h"

namespace
{

// The run went, but a file it was asked to write was not written (said on stderr).
constexpr int OUTPUT_LOST = 4;

// Gives an empty string when getcwd fails, which includes a path that does not fit 4096 bytes with
// its terminator.
std::string startFolder()
{
    std::vector<char> cwd(4096);
    return getcwd(cwd.data(), cwd.size()) ? std::string(cwd.data()) : std::string();
}

// Messages go to standard error, which leaves standard output to the reports and the verdict.
void say(const std::string& line)
{
    std::cerr << "niblo-headless: " << line << "\n";
}

// The key script read, the outputs found able to take their files, the trace file
// opened and the data folder entered; an error naming what failed otherwise.
std::string prepareRun(const RunnerArguments& options, std::vector<KeyEvent>& keys, OutputFile& trace)
{
    std::string error;
    if (!readKeyScript(options.keysFile, keys, error))
        return error;
    // An option that was not given has an empty name and passes. The true asks for the stricter
    // test of a file renamed into place, so an existing device or pipe is refused before the run
    // starts and not after it.
    auto unfit = [](const std::string& option, const std::string& file) {
        std::string problem = file.empty() ? "" : outputProblem(file, true);
        return problem.empty() ? problem : option + ": cannot write '" + file + "': " + problem;
    };
    for (const ShotRequest& shot : options.shots)
        if (std::string problem = unfit("--shot", shot.file); !problem.empty())
            return problem;
    if (std::string problem = unfit("--state", options.stateFile); !problem.empty())
        return problem;
    if (std::string problem = unfit("--gif", options.gifFile); !problem.empty())
        return problem;
    // The trace is written in place, so it skips that test and may be a device such as /dev/null.
    // Opening it truncates what it held, so it waits until the other outputs have passed.
    if (!options.traceFile.empty() && !trace.open(options.traceFile))
        return "--trace: cannot write '" + options.traceFile
            + "': " + writeFailure(options.traceFile, trace.error());
    // Changing folder comes last: a relative name used above is looked up from the starting
    // folder, and an error above leaves the working folder as it was.
    if (!options.dataDir.empty() && chdir(options.dataDir.c_str()) != 0)
        return "--data: cannot enter '" + options.dataDir + "': " + std::strerror(errno);
    return {};
}

// Says which shots were not written; false when any.
bool wroteShots(const std::vector<ShotRequest>& shots, int64_t endTick)
{
    // The loop does not stop at the first loss, so every lost shot gets its own line.
    bool written = true;
    for (const ShotRequest& shot : shots) {
        if (shot.failed)
            say("--shot: cannot write '" + shot.file + "': " + writeFailure(shot.file, shot.error));
        else if (!shot.taken)
            say("--shot: '" + shot.file + "' was not written: the run ended at tick "
                + std::to_string(endTick) + ", before tick " + std::to_string(shot.tick));
        written = written && shot.taken && !shot.failed;
    }
    return written;
}

bool wroteState(const std::string& file, const std::string& report)
{
    // Cleared first, as a failure that sets no errno would otherwise be explained by an older
    // error; with 0, writeFailure falls back to general words.
    errno = 0;
    if (writeFileBytes(file, std::span(reinterpret_cast<const uint8_t*>(report.data()), report.size())))
        return true;
    say("--state: cannot write '" + file + "': " + writeFailure(file, errno));
    return false;
}

// Returns 0, 2 when the recording cannot be started, or OUTPUT_LOST. The options are not const
// because their shots are moved into the game.
int run(RunnerArguments& options, std::vector<KeyEvent> keys, std::ostream* trace, const DataFolder& data)
{
    // The order matters: foldersFor takes the player's folder just set, and both are in place
    // before the game is built.
    setPlayerFolder(options.playerDir);
    useFileFolders(foldersFor(data, playerFolder()));
    RunnerGame game(RunnerSetup { .clock = options.clock,
        .ticks = options.ticks,
        .keys = std::move(keys),
        .shots = std::move(options.shots),
        .bot = options.bot,
        .start = GameStart { .firstStage = options.stage } });
    // Declared before the keeper that is built on it: locals go in reverse order, so the keeper is
    // destroyed first.
    std::unique_ptr<InputRecorder> recorder;
    std::string error;
    if (!options.recordFile.empty())
        recorder = startRecording(
            options.recordFile, game.display(), GameStart { .firstStage = options.stage }, error);
    // A null recorder is a failure only when a recording was asked for.
    if (!options.recordFile.empty() && !recorder) {
        say(error);
        return 2;
    }
    // A recorded run keeps the games that made its player's table, as the window
    // does; one not recorded is not rounded to the recording's clock, so it stays
    // exactly as it always ran.
    std::unique_ptr<KeptGames> kept;
    if (recorder && !options.playerDir.empty() && fileFolders().writes) {
        kept = std::make_unique<KeptGames>(*recorder, game.display());
        installRunKeeper(kept.get());
    }
    // Lives until the function returns, as the installed hook is a plain pointer to it. The empty
    // data folder makes the demos' paths start at the current one.
    std::optional<RecordedDemos> demos;
    if (options.attract)
        installMenuDemos(&demos.emplace("", game.display()));
    game.traceTo(trace);
    RunEnd end = game.run();
    // This hook and the run keeper's point at locals of this function, so both are taken out
    // before those are destroyed.
    installMenuDemos(nullptr);
    if (recorder)
        recorder->finish(game.display());
    installRunKeeper(nullptr);
    if (options.bot) {
        for (const AutoPlayer::StageRecord& s : game.bot().stages())
            std::cout << stageReportLine(s) << "\n";
        std::cout << runTimeLine(game.seconds()) << "\n";
    }
    // The marks are read from the display's shots, since options.shots was moved from when the
    // game was set up.
    bool written = wroteShots(game.display().shots(), game.display().tick());
    // The call stands left of the && so that the state is written even after a lost shot; the
    // other way round it would be skipped.
    if (!options.stateFile.empty())
        written = wroteState(options.stateFile, game.stateReport(end)) && written;
    return written ? 0 : OUTPUT_LOST;
}

// The clip written, or said why not; false when not.
bool wroteClip(GifClip& clip, const RunnerArguments& options, int64_t endTick)
{
    const std::string& file = options.gifFile;
    std::vector<uint8_t> bytes = clip.finish(endTick);
    if (bytes.empty()) {
        say("--gif: '" + file + "' was not written: the replay ended at tick " + std::to_string(endTick)
            + ", before tick " + std::to_string(options.gifFrom));
        return false;
    }
    // Only a note: the clip is still written and can still count as a success. With --to 900 and a
    // replay ending at tick 700 it is said; a negative gifTo, which means no end, stays silent.
    if (options.gifTo > endTick)
        say("--gif: the replay ended at tick " + std::to_string(endTick) + ", before --to "
            + std::to_string(options.gifTo) + "; the clip ends there");
    errno = 0;
    if (writeFileBytes(file, bytes))
        return true;
    say("--gif: cannot write '" + file + "': " + writeFailure(file, errno));
    return false;
}

// The replay's verdict as its status, unless it matched and an output was lost.
int replay(RunnerArguments& options, const std::string& dataFolder, std::ostream* trace)
{
    ReplayOutputs outputs;
    std::optional<GifClip> clip;
    // The outputs get a pointer into the local optional, which stays put for the whole replay.
    // NO_END is an eighth of the largest int64_t, which leaves room for the times five in
    // GifClip's centiseconds.
    if (!options.gifFile.empty())
        outputs.clip = &clip.emplace(
            options.gifFrom, options.gifTo < 0 ? GifClip::NO_END : options.gifTo, options.gifScale);
    outputs.trace = trace;
    outputs.shots = std::move(options.shots);
    outputs.wantState = !options.stateFile.empty();
    ReplayResult result = replayRecording(options.replayFile, dataFolder, outputs);
    // A refusal is the one verdict said on standard error, and no state or clip is written for it.
    if (result.verdict == ReplayVerdict::REFUSED) {
        say(replayVerdictLine(options.replayFile, result));
        return int(result.verdict);
    }
    std::cout << result.message << "\n";
    bool written = wroteShots(outputs.shots, outputs.endTick);
    if (outputs.wantState)
        written = wroteState(options.stateFile, outputs.stateReport) && written;
    if (clip)
        written = wroteClip(*clip, options, outputs.endTick) && written;
    // With a lost output, MATCHED turns from 0 into 4, while DIFFERS stays 1 and ENDS_EARLY stays
    // 3.
    return result.verdict == ReplayVerdict::MATCHED && !written ? OUTPUT_LOST : int(result.verdict);
}

// The trace and standard output written out to the end, or said why not.
int finish(int status, const std::string& traceFile, OutputFile& trace)
{
    // The last buffered bytes are written by close, so a full disk may show only here. Unlike a
    // loss in replay(), one found here replaces any status.
    if (trace.isOpen() && !trace.close()) {
        say("--trace: cannot write '" + traceFile + "': " + writeFailure(traceFile, trace.error()));
        status = OUTPUT_LOST;
    }
    errno = 0;
    // A stream that had already failed does not try again, so errno can still be 0 here; hence the
    // plain "it failed".
    if (!std::cout.flush()) {
        say(std::string("cannot write standard output: ")
            + (errno != 0 ? std::strerror(errno) : "it failed"));
        status = OUTPUT_LOST;
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    // The starting folder is asked for here, before prepareRun may change it.
    ParsedRunnerArguments parsed
        = parseRunnerArguments(std::vector<std::string>(argv + 1, argv + argc), startFolder());
    std::vector<KeyEvent> keys;
    OutputFile traceFile;
    std::ostream trace(&traceFile);
    // Skipped when there is just text to show, so such a call opens no trace and enters no folder.
    if (parsed.error.empty() && parsed.show.empty())
        parsed.error = prepareRun(parsed.options, keys, traceFile);
    if (!parsed.error.empty()) {
        std::cerr << "niblo-headless: " << parsed.error << "\n" << RUNNER_USAGE;
        return 2;
    }
    if (!parsed.show.empty()) {
        std::cout << parsed.show;
        return finish(0, "", traceFile);
    }
    // A folder named with --data is the data, even when it lacks a file.
    DataFolder data = parsed.options.dataDir.empty() ? findDataFolder(programFolder()) : DataFolder {};
    // The stream object exists either way; a null pointer is what tells the game to write no
    // trace.
    std::ostream* traced = traceFile.isOpen() ? &trace : nullptr;
    const std::string traceName = parsed.options.traceFile;
    // The inner call returns first, its game destroyed, before finish closes the trace that game
    // wrote to.
    if (!parsed.options.replayFile.empty())
        return finish(replay(parsed.options, data.path, traced), traceName, traceFile);
    return finish(run(parsed.options, std::move(keys), traced, data), traceName, traceFile);
}
