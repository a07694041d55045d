// niblo-headless's command line and its key script.
#include "programs/runner_arguments.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string_view>

#include "platform/version.h"

const char* const RUNNER_USAGE
    = "usage: niblo-headless [--data DIR] [--keys FILE] [--ticks N] [--clock SECONDS]\n"
      "                      [--shot TICK:FILE]... [--state FILE] [--trace FILE] [--stage N] [--bot]\n"
      "                      [--player DIR] [--record FILE] [--help] [--version]\n"
      "       niblo-headless [--data DIR] [--trace FILE] --replay FILE\n";

namespace
{

// Every option takes a value but --bot.
constexpr std::array<std::string_view, 11> OPTIONS { "--player", "--data", "--keys", "--ticks", "--clock",
    "--shot", "--state", "--trace", "--stage", "--record", "--replay" };

struct BadArgument {
    std::string message;
};

template <typename T> T parseNumber(const std::string& text, const std::string& option)
{
    T value {};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc {} || end != text.data() + text.size() || text.empty())
        throw BadArgument { option + ": '" + text + "' is not a number" };
    return value;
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
        shot.tick = parseNumber<int64_t>(text.substr(0, colon), "--shot");
        shot.file = fromStartFolder(text.substr(colon + 1));
        return shot;
    }

    void take(const std::string& option, const std::string& value, RunnerArguments& options) const
    {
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
            options.shots.push_back(shot(value));
        else if (option == "--trace")
            options.traceFile = fromStartFolder(value);
        else if (option == "--record")
            options.recordFile = fromStartFolder(value);
        else if (option == "--replay")
            options.replayFile = fromStartFolder(value);
        else
            options.stateFile = fromStartFolder(value);
    }

private:
    std::string startFolder_;
};

} // namespace

ParsedRunnerArguments parseRunnerArguments(
    const std::vector<std::string>& arguments, const std::string& startFolder)
{
    ParsedRunnerArguments parsed;
    ArgumentReader reader(startFolder);
    try {
        for (size_t i = 0; i < arguments.size(); ++i) {
            const std::string& option = arguments[i];
            if (option == "--bot") {
                parsed.options.bot = true;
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
        }
    } catch (const BadArgument& bad) {
        parsed.error = bad.message;
    }
    return parsed;
}

bool readKeyScript(const std::string& file, std::vector<KeyEvent>& events, std::string& error)
{
    if (file.empty())
        return true;
    std::string text;
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = "--keys: cannot read '" + file + "'";
            return false;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return parseKeyScript(text, events, error);
}
