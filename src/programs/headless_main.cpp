// niblo-headless: the whole game on a virtual clock, with keys from a script or the automatic player.
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/binary_io.h"
#include "platform/game_folders.h"
#include "platform/player_folder.h"
#include "programs/replay.h"
#include "programs/runner.h"
#include "programs/runner_arguments.h"
#include "shell/recorded_run.h"

namespace
{

std::string startFolder()
{
    std::vector<char> cwd(4096);
    return getcwd(cwd.data(), cwd.size()) ? std::string(cwd.data()) : std::string();
}

int replay(const std::string& file, const std::string& dataFolder, std::ofstream& trace)
{
    ReplayResult result = replayRecording(file, dataFolder, trace.is_open() ? &trace : nullptr);
    if (result.verdict == ReplayVerdict::REFUSED)
        std::cerr << "niblo-headless: " << file << ": refused: " << result.message << "\n";
    else
        std::cout << result.message << "\n";
    return int(result.verdict);
}

// The key script read, the trace file opened and the data folder entered; an
// error naming what failed otherwise.
std::string prepareRun(const RunnerArguments& options, std::vector<KeyEvent>& keys, std::ofstream& trace)
{
    std::string error;
    if (!readKeyScript(options.keysFile, keys, error))
        return error;
    if (!options.traceFile.empty()) {
        trace.open(options.traceFile, std::ios::binary | std::ios::trunc);
        if (!trace)
            return "--trace: cannot write '" + options.traceFile + "'";
    }
    if (!options.dataDir.empty() && chdir(options.dataDir.c_str()) != 0)
        return "--data: cannot enter '" + options.dataDir + "'";
    return {};
}

int run(RunnerArguments& options, std::vector<KeyEvent> keys, std::ofstream& trace, const DataFolder& data)
{
    setPlayerFolder(options.playerDir);
    useFileFolders(foldersFor(data, playerFolder()));
    RunnerGame game(RunnerSetup { .clock = options.clock,
        .ticks = options.ticks,
        .keys = std::move(keys),
        .shots = std::move(options.shots),
        .bot = options.bot,
        .start = GameStart { .firstStage = options.stage } });
    std::unique_ptr<InputRecorder> recorder;
    if (!options.recordFile.empty()) {
        std::string error;
        recorder = startRecording(
            options.recordFile, game.display(), GameStart { .firstStage = options.stage }, error);
        if (!recorder) {
            std::cerr << "niblo-headless: " << error << "\n";
            return 2;
        }
    }
    if (trace.is_open())
        game.traceTo(&trace);
    RunEnd end = game.run();
    if (recorder)
        recorder->finish(game.display());
    if (options.bot) {
        for (const AutoPlayer::StageRecord& s : game.bot().stages())
            std::cout << stageReportLine(s) << "\n";
        std::cout << runTimeLine(game.seconds()) << "\n";
    }
    if (!options.stateFile.empty()) {
        std::string report = game.stateReport(end);
        writeFileBytes(
            options.stateFile, std::span(reinterpret_cast<const uint8_t*>(report.data()), report.size()));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    ParsedRunnerArguments parsed
        = parseRunnerArguments(std::vector<std::string>(argv + 1, argv + argc), startFolder());
    std::vector<KeyEvent> keys;
    std::ofstream trace;
    if (parsed.error.empty() && parsed.show.empty())
        parsed.error = prepareRun(parsed.options, keys, trace);
    if (!parsed.error.empty()) {
        std::cerr << "niblo-headless: " << parsed.error << "\n" << RUNNER_USAGE;
        return 2;
    }
    if (!parsed.show.empty()) {
        std::cout << parsed.show;
        return 0;
    }
    // A folder named with --data is the data, even when it lacks a file.
    DataFolder data = parsed.options.dataDir.empty() ? findDataFolder(programFolder()) : DataFolder {};
    if (!parsed.options.replayFile.empty())
        return replay(parsed.options.replayFile, data.path, trace);
    return run(parsed.options, std::move(keys), trace, data);
}
