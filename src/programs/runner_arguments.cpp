// niblo-headless's command line and its key script.
#include "programs/runner_arguments.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/run_limits.h"
#include "platform/version.h"

const char* const RUNNER_USAGE
    = "usage: niblo-headless [--data DIR] [--keys FILE] [--ticks N] [--clock SECONDS]\n"
      "                      [--shot TICK:FILE]... [--state FILE] [--trace FILE] [--stage N] [--bot]\n"
      "                      [--player DIR] [--record FILE] [--attract] [--help] [--version]\n"
      "       niblo-headless [--data DIR] [--shot TICK:FILE]... [--state FILE] [--trace FILE]\n"
      "                      [--player DIR] --replay FILE\n"
      "                      [--gif FILE [--from TICK] [--to TICK] [--scale S]]\n"
      "N and TICK from 0 to 21600000 (100 hours of play), SECONDS from 0 to 86400,\n"
      "S from 1 to 4;\n"
      "a key script (FILE, or - for standard input) of at most 16 MB.\n"
      "Exit status: 0 done; 2 a bad argument or key script line; 4 a file it was to\n"
      "write could not be written (named on standard error); a replay: 1 differs,\n"
      "2 refused, 3 the recording ends early, 4 it matched but a file was not written.\n";

namespace
{

// Every option takes a value but --bot and --attract.
constexpr std::array<std::string_view, 15> OPTIONS { "--player", "--data", "--keys", "--ticks", "--clock",
    "--shot", "--state", "--trace", "--stage", "--record", "--replay", "--gif", "--from", "--to", "--scale" };

// What shapes a clip, and so goes only with one.
constexpr std::array<std::string_view, 3> OF_CLIP { "--from", "--to", "--scale" };

// A replay's keys, clock, first stage and length come from its recording.
constexpr std::array<std::string_view, 7> FROM_RECORDING { "--keys", "--ticks", "--clock", "--stage", "--bot",
    "--record", "--attract" };

struct BadArgument {
    std::string message;
};

// The game's clock is the time of day, as the window reads it.
constexpr double LAST_CLOCK = MAX_START_CLOCK;

template <typename T> T parseNumber(const std::string& text, const std::string& option)
{
    T value {};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc {} || end != text.data() + text.size() || text.empty())
        throw BadArgument { option + ": '" + text + "' is not a number" };
    return value;
}

// A whole number from `least` to `most`; refused as not being `what` otherwise.
int64_t parseWhole(
    const std::string& text, const std::string& option, int64_t least, int64_t most, const std::string& what)
{
    int64_t value = least - 1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc {} || end != text.data() + text.size() || value < least || value > most)
        throw BadArgument { option + ": '" + text + "' is not " + what };
    return value;
}

// A tick of the run; `what` says which.
int64_t parseTick(const std::string& text, const std::string& option, const std::string& what)
{
    return parseWhole(text, option, 0, MAX_RUN_TICK,
        what + " from 0 to " + std::to_string(MAX_RUN_TICK) + " (100 hours of play)");
}

double parseClock(const std::string& text)
{
    double clock = parseNumber<double>(text, "--clock");
    // Written so that a NaN fails it too.
    if (!(clock >= 0 && clock <= LAST_CLOCK))
        throw BadArgument { "--clock: '" + text + "' is not a number of seconds from 0 to "
            + std::to_string(int(LAST_CLOCK)) + " (a day)" };
    return clock;
}

class ArgumentReader
{
public:
    explicit ArgumentReader(const std::string& startFolder)
        : startFolder_(startFolder)
    {
    }

    std::string fromStartFolder(const std::string& path) const
    {
        if (path.empty() || path == "-" || path[0] == '/' || startFolder_.empty())
            return path;
        return startFolder_ + "/" + path;
    }

    ShotRequest shot(const std::string& text) const
    {
        size_t colon = text.find(':');
        if (colon == std::string::npos || colon + 1 == text.size())
            throw BadArgument { "--shot: '" + text + "' is not TICK:FILE" };
        ShotRequest shot;
        shot.tick = parseTick(text.substr(0, colon), "--shot", "a tick");
        shot.file = fromStartFolder(text.substr(colon + 1));
        return shot;
    }

    void take(const std::string& option, const std::string& value, RunnerArguments& options) const
    {
        if (value.empty())
            throw BadArgument { option + " needs "
                + (option == "--data" || option == "--player" ? "a folder" : "a value") };
        if (option == "--stage")
            options.stage = int32_t(parseWhole(value, option, 1, 6, "a stage from 1 to 6"));
        else if (option == "--data")
            options.dataDir = value;
        else if (option == "--player")
            options.playerDir = fromStartFolder(value);
        else if (option == "--keys")
            options.keysFile = fromStartFolder(value);
        else if (option == "--ticks")
            options.ticks = parseTick(value, option, "a number of ticks");
        else if (option == "--clock")
            options.clock = parseClock(value);
        else if (option == "--shot")
            options.shots.push_back(shot(value));
        else if (option == "--trace")
            options.traceFile = fromStartFolder(value);
        else if (option == "--record")
            options.recordFile = fromStartFolder(value);
        else if (option == "--replay")
            options.replayFile = fromStartFolder(value);
        else if (option == "--gif")
            options.gifFile = fromStartFolder(value);
        else if (option == "--from")
            options.gifFrom = parseTick(value, option, "a tick");
        else if (option == "--to")
            options.gifTo = parseTick(value, option, "a tick");
        else if (option == "--scale")
            options.gifScale = int(parseWhole(value, option, 1, 4, "a scale from 1 to 4"));
        else
            options.stateFile = fromStartFolder(value);
    }

private:
    std::string startFolder_;
};

// A clip is made only of a replay, from a tick to one no sooner.
void checkClip(const RunnerArguments& options, const std::vector<std::string>& given)
{
    for (const std::string& option : given)
        if (options.gifFile.empty() && std::find(OF_CLIP.begin(), OF_CLIP.end(), option) != OF_CLIP.end())
            throw BadArgument { option + " goes only with --gif" };
    if (!options.gifFile.empty() && options.replayFile.empty())
        throw BadArgument { "--gif goes only with --replay: a clip is made of a recording" };
    if (options.gifTo >= 0 && options.gifTo < options.gifFrom)
        throw BadArgument { "--to: tick " + std::to_string(options.gifTo) + " comes before --from "
            + std::to_string(options.gifFrom) };
}

} // namespace

ParsedRunnerArguments parseRunnerArguments(
    const std::vector<std::string>& arguments, const std::string& startFolder)
{
    ParsedRunnerArguments parsed;
    ArgumentReader reader(startFolder);
    std::vector<std::string> given;
    try {
        for (size_t i = 0; i < arguments.size(); ++i) {
            const std::string& option = arguments[i];
            if (option == "--bot" || option == "--attract") {
                (option == "--bot" ? parsed.options.bot : parsed.options.attract) = true;
                given.push_back(option);
                continue;
            }
            if (option == "--help" || option == "-h") {
                parsed.show = RUNNER_USAGE;
                return parsed;
            }
            if (option == "--version") {
                parsed.show = "niblo-headless " + std::string(NIBLO_VERSION) + "\n";
                return parsed;
            }
            if (std::find(OPTIONS.begin(), OPTIONS.end(), option) == OPTIONS.end())
                throw BadArgument { "unknown argument '" + option + "'" };
            if (i + 1 >= arguments.size())
                throw BadArgument { option + " needs a value" };
            reader.take(option, arguments[++i], parsed.options);
            given.push_back(option);
        }
        if (!parsed.options.replayFile.empty())
            for (const std::string& option : given)
                if (std::find(FROM_RECORDING.begin(), FROM_RECORDING.end(), option) != FROM_RECORDING.end())
                    throw BadArgument { option + " cannot go with --replay: the recording holds "
                        + (option == "--record" ? "the run already" : "what the run was given") };
        checkClip(parsed.options, given);
        for (const ShotRequest& shot : parsed.options.shots)
            if (shot.tick > parsed.options.ticks && parsed.options.replayFile.empty())
                throw BadArgument { "--shot: tick " + std::to_string(shot.tick)
                    + " comes after the run's end (--ticks " + std::to_string(parsed.options.ticks) + ")" };
    } catch (const BadArgument& bad) {
        parsed.error = bad.message;
    }
    return parsed;
}

namespace
{

// At most `limit` + 1 bytes of `fd`, so that one too many shows; false on a read error.
bool readAtMost(int fd, size_t limit, std::string& text)
{
    std::array<char, 1 << 16> chunk {};
    while (text.size() <= limit) {
        ssize_t got = ::read(fd, chunk.data(), std::min(chunk.size(), limit + 1 - text.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        text.append(chunk.data(), size_t(got));
    }
    return true;
}

// The script's text, or an error: only a regular file is read (a folder, a pipe or
// a device could block or never end), and only up to MAX_KEY_SCRIPT.
std::string keyScriptText(const std::string& file, std::string& text)
{
    const std::string named = file == "-" ? std::string("standard input") : "'" + file + "'";
    int fd = file == "-" ? 0 : ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return "--keys: cannot read " + named + ": " + std::strerror(errno);
    struct stat info = {};
    std::string error;
    if (file != "-" && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)))
        error = "--keys: " + named
            + (S_ISDIR(info.st_mode) ? " is a folder"
                                     : " is not a regular file (--keys - reads standard input)");
    else if (!readAtMost(fd, MAX_KEY_SCRIPT, text))
        error = "--keys: cannot read " + named + ": " + std::strerror(errno);
    else if (text.size() > MAX_KEY_SCRIPT)
        error = "--keys: " + named + " is larger than " + std::to_string(MAX_KEY_SCRIPT >> 20)
            + " MB, the most a key script may be";
    if (fd != 0)
        ::close(fd);
    return error;
}

} // namespace

bool readKeyScript(const std::string& file, std::vector<KeyEvent>& events, std::string& error)
{
    if (file.empty())
        return true;
    std::string text;
    error = keyScriptText(file, text);
    return error.empty() && parseKeyScript(text, events, error);
}
