// niblo-headless: the whole game on a virtual clock, with keys from a script or the automatic player.
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "bot/auto_player.h"
#include "platform/audio_recorder.h"
#include "platform/binary_io.h"
#include "platform/digest.h"
#include "platform/game_folders.h"
#include "platform/headless_display.h"
#include "platform/input_recording.h"
#include "platform/player_folder.h"
#include "platform/program_exit.h"
#include "platform/version.h"
#include "shell/recorded_run.h"
#include "shell/startup.h"
#include "shell/state_report.h"

namespace
{

constexpr const char* USAGE
    = "usage: niblo-headless [--data DIR] [--keys FILE] [--ticks N] [--clock SECONDS]\n"
      "                      [--shot TICK:FILE]... [--state FILE] [--trace FILE] [--stage N] [--bot]\n"
      "                      [--player DIR] [--record FILE] [--help] [--version]\n"
      "       niblo-headless [--data DIR] [--trace FILE] --replay FILE\n";

// Every option takes a value but --bot.
constexpr std::array<std::string_view, 11> OPTIONS { "--player", "--data", "--keys", "--ticks", "--clock",
    "--shot", "--state", "--trace", "--stage", "--record", "--replay" };

// The defaults stand for options not given. An empty file name means that the option is absent: no
// key script, report, trace, recording or replay.
struct RunnerOptions {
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
    int32_t stage = 1;
    bool bot = false;
};

// Thrown while the command line is read and caught in prepareRun, which prints the message with
// the usage and ends with status 2.
struct BadArgument {
    std::string message;
};

// --help and --version: a text on standard output, and the end.
struct ShowAndEnd {
    std::string text;
};

template <typename T> T parseNumber(const std::string& text, const std::string& option)
{
    T value {};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: "12x", " 12" and "+12" are refused, and so is a value too
    // large for T. A minus sign is accepted for the signed types used here.
    if (ec != std::errc {} || end != text.data() + text.size() || text.empty())
        throw BadArgument { option + ": '" + text + "' is not a number" };
    return value;
}

// Files named on the command line are relative to where the runner was started,
// not to the game folder it changes into.
std::string fromStartFolder(const std::string& path)
{
    // An empty path must stay empty, since that means not given, and "-" is standard input to
    // readKeyScript.
    if (path.empty() || path == "-" || path[0] == '/')
        return path;
    std::vector<char> cwd(4096);
    // If the current folder cannot be found, the path is kept as it was given.
    return getcwd(cwd.data(), cwd.size()) ? std::string(cwd.data()) + "/" + path : path;
}

ShotRequest parseShot(const std::string& text)
{
    size_t colon = text.find(':');
    // The first colon separates, so the file name may hold others: "120:a:b" is tick 120 and file
    // "a:b". An empty tick gets past this test and is refused by parseNumber.
    if (colon == std::string::npos || colon + 1 == text.size())
        throw BadArgument { "--shot: '" + text + "' is not TICK:FILE" };
    ShotRequest shot;
    shot.tick = parseNumber<int64_t>(text.substr(0, colon), "--shot");
    shot.file = fromStartFolder(text.substr(colon + 1));
    return shot;
}

RunnerOptions parseOptions(int argc, char** argv)
{
    RunnerOptions options;
    // Arguments are taken from left to right, so the first bad one, or --help, decides the
    // outcome. An option given twice keeps its last value, except --shot, which adds to the list.
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--bot") {
            options.bot = true;
            continue;
        }
        if (option == "--help" || option == "-h")
            throw ShowAndEnd { USAGE };
        if (option == "--version")
            throw ShowAndEnd { "niblo-headless " + std::string(NIBLO_VERSION) + "\n" };
        // This check lets the last branch below take --state without naming it. An option added to
        // OPTIONS needs its own branch there, or its value would end up in stateFile.
        if (std::find(OPTIONS.begin(), OPTIONS.end(), option) == OPTIONS.end())
            throw BadArgument { "unknown argument '" + option + "'" };
        if (i + 1 >= argc)
            throw BadArgument { option + " needs a value" };
        // The next argument is the value whatever it looks like: "--keys --bot" names a key file
        // "--bot" and does not turn the player on.
        std::string value = argv[++i];
        if (option == "--stage") {
            options.stage = parseNumber<int32_t>(value, option);
            if (options.stage < 1 || options.stage > 6)
                throw BadArgument { "--stage: '" + value + "' is not a stage from 1 to 6" };
        } else if (option == "--data")
            options.dataDir = value;
        else if (option == "--player")
            options.playerDir = fromStartFolder(value);
        else if (option == "--keys")
            options.keysFile = fromStartFolder(value);
        else if (option == "--ticks")
            options.ticks = parseNumber<int64_t>(value, option);
        else if (option == "--clock")
            options.clock = parseNumber<double>(value, option);
        else if (option == "--shot")
            options.shots.push_back(parseShot(value));
        else if (option == "--trace")
            options.traceFile = fromStartFolder(value);
        else if (option == "--record")
            options.recordFile = fromStartFolder(value);
        else if (option == "--replay")
            options.replayFile = fromStartFolder(value);
        else
            options.stateFile = fromStartFolder(value);
    }
    return options;
}

std::vector<KeyEvent> readKeyScript(const std::string& file)
{
    std::vector<KeyEvent> events;
    if (file.empty())
        return events;
    std::string text;
    // Standard input is read to its end before the game starts, so keys cannot be typed in while
    // it runs.
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            throw BadArgument { "--keys: cannot read '" + file + "'" };
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string error;
    if (!parseKeyScript(text, events, error))
        throw BadArgument { error };
    return events;
}

// The effects heard since the last retrace and the music playing.
std::string soundFields(const std::vector<SoundId>& started, MusicId music)
{
    // The text begins with a comma because it follows stateFields in a trace line. With no sounds
    // the list is written as an empty pair of brackets.
    std::string fields = ",\"sounds\":[";
    for (size_t i = 0; i < started.size(); ++i)
        fields += (i > 0 ? ",\"" : "\"") + std::string(soundName(started[i])) + "\"";
    return fields + "],\"music\":\"" + std::string(musicName(music)) + "\"";
}

// One line a retrace: the state, the sound, and fingerprints of the picture
// showing and of its palette, so a test can follow a rule or a picture over time
// in one run.
std::string traceLine(const HeadlessDisplay& headless, const std::string& sound)
{
    Event shown = fingerprintOf(headless);
    // The text takes 57 characters, two numbers of 16 digits and 25 characters around them, plus
    // the closing zero. A longer field name must still fit in 64.
    char digests[64];
    std::snprintf(digests, sizeof digests, ",\"page\":\"%016" PRIx64 "\",\"palette\":\"%016" PRIx64 "\"}\n",
        shown.page, shown.palette);
    // stateFields supplies the first fields without braces: the opening one is added here, the
    // closing one and the line end come with the digests.
    std::string line = "{";
    line += stateFields(headless.tick(), headless.openedFlags()) + sound;
    return line + digests;
}

// How the automatic player's game went, a line a stage.
void reportBot(const AutoPlayer& bot, double seconds)
{
    for (const AutoPlayer::StageRecord& s : bot.stages())
        std::cout << stageReportLine(s) << "\n";
    std::cout << "run took " << seconds << " s\n";
}

std::unique_ptr<InputRecorder> recorderFor(const RunnerOptions& options, HeadlessDisplay& headless)
{
    // Null is returned both when no recording was asked for and when it could not start; main
    // tells the two apart by options.recordFile.
    if (options.recordFile.empty())
        return nullptr;
    std::string error;
    auto recorder
        = startRecording(options.recordFile, headless, GameOptions { .firstStage = options.stage }, error);
    if (!recorder)
        std::cerr << "niblo-headless: " << error << "\n";
    return recorder;
}

void writeStateReport(
    const std::string& file, const std::string& end, const HeadlessDisplay& headless, MusicId music)
{
    // `end` goes into the JSON unescaped, so it must stay a plain word such as main's "quit" and
    // "ticks".
    std::string report = "{\"end\":\"" + end + "\"," + stateFields(headless.tick(), headless.openedFlags())
        + ",\"music\":\"" + std::string(musicName(music)) + "\"}\n";
    writeFileBytes(file, std::span(reinterpret_cast<const uint8_t*>(report.data()), report.size()));
}

int replay(const std::string& file, const std::string& dataFolder, std::ofstream& trace)
{
    AudioRecorder sound;
    installAudio(&sound);
    ReplayResult result = replayRecording(file, dataFolder, [&](const HeadlessDisplay& headless) {
        // The sounds are taken at every retrace, traced or not, so the list holds only those
        // started since the last one.
        std::vector<SoundId> started = sound.takeStarted();
        if (trace.is_open())
            trace << traceLine(headless, soundFields(started, sound.musicHeard()));
    });
    // The recorder is a local of this function, so it is taken out before it goes out of scope.
    installAudio(nullptr);
    if (result.verdict == ReplayVerdict::REFUSED)
        std::cerr << "niblo-headless: " << file << ": refused: " << result.message << "\n";
    else
        std::cout << result.message << "\n";
    // The verdict's number becomes the program's exit status, so the values of ReplayVerdict are
    // seen by whoever runs it.
    return int(result.verdict);
}

// The options, the key script, the trace file opened and the data folder entered;
// the exit status when the run ends before it starts.
std::optional<int> prepareRun(
    int argc, char** argv, RunnerOptions& options, std::vector<KeyEvent>& keys, std::ofstream& trace)
{
    try {
        // The order matters: the options give the file names, and the key script and trace are
        // opened before the folder changes. A bad key script therefore ends the run before an old
        // trace file is emptied.
        options = parseOptions(argc, argv);
        keys = readKeyScript(options.keysFile);
        if (!options.traceFile.empty()) {
            trace.open(options.traceFile, std::ios::binary | std::ios::trunc);
            if (!trace)
                throw BadArgument { "--trace: cannot write '" + options.traceFile + "'" };
        }
        // --data is the one path kept as typed, because chdir resolves it from the start folder.
        // The others were made absolute while parsing and still hold after this.
        if (!options.dataDir.empty() && chdir(options.dataDir.c_str()) != 0)
            throw BadArgument { "--data: cannot enter '" + options.dataDir + "'" };
    } catch (const BadArgument& bad) {
        std::cerr << "niblo-headless: " << bad.message << "\n" << USAGE;
        return 2;
    } catch (const ShowAndEnd& show) {
        // Help and version were asked for, so they go to standard output with status 0, unlike a
        // bad argument.
        std::cout << show.text;
        return 0;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    RunnerOptions options;
    std::vector<KeyEvent> keys;
    std::ofstream trace;
    if (std::optional<int> status = prepareRun(argc, argv, options, keys, trace))
        return *status;
    // A folder named with --data is the data, even when it lacks a file.
    DataFolder data = options.dataDir.empty() ? findDataFolder(programFolder()) : DataFolder {};
    // A replay takes only its file, the data path and the trace from here. The stage, clock, key
    // and player options have no effect on it.
    if (!options.replayFile.empty())
        return replay(options.replayFile, data.path, trace);
    // This must come before the next line, which asks playerFolder() for the folder set here.
    setPlayerFolder(options.playerDir);
    useFileFolders(foldersFor(data, playerFolder()));
    // The keys and shots are moved into the display, so neither may be used again below.
    HeadlessDisplay headless(options.clock, options.ticks, std::move(keys), std::move(options.shots));
    installDisplay(&headless);
    std::unique_ptr<InputRecorder> recorder = recorderFor(options, headless);
    // A recording that was asked for but could not start ends the run before any play; recorderFor
    // has already printed why.
    if (!options.recordFile.empty() && !recorder)
        return 2;
    AudioRecorder sound;
    installAudio(&sound);
    AutoPlayer bot;
    // The tick is passed along so that the player's answers follow the virtual clock and not real
    // time.
    if (options.bot)
        headless.setKeySource([&](int scanCode) { return bot.keyDown(scanCode, headless.tick()); });
    // This callback and the key source hold references to locals of main, so those must stay alive
    // as long as the game runs.
    headless.setAfterRetrace([&](DisplayServices& shown) {
        std::vector<SoundId> started = sound.takeStarted();
        if (trace.is_open())
            trace << traceLine(headless, soundFields(started, sound.musicHeard()));
        // The player looks at the frame after its trace line is written, so the line shows the
        // state before the player reacts to it.
        if (options.bot)
            bot.afterFrame(shown, headless.tick());
    });
    auto started = std::chrono::steady_clock::now();
    // "quit" stands both for a normal return and for ProgramExit; only RunEnded changes it to
    // "ticks".
    std::string end = "quit";
    try {
        runProgram(GameOptions { .firstStage = options.stage });
    } catch (const ProgramExit&) {
        end = "quit";
    } catch (const RunEnded&) {
        end = "ticks";
    }
    // Reached after each of the three endings above, so a recording is also closed when the run
    // stops on RunEnded.
    if (recorder)
        recorder->finish(headless);
    // The only real time measured here; it is printed for the reader and never reaches the game.
    if (options.bot)
        reportBot(bot, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    if (!options.stateFile.empty())
        writeStateReport(options.stateFile, end, headless, sound.musicHeard());
    // Running out of ticks also counts as success; the state report's "end" field tells the
    // endings apart.
    return 0;
}
