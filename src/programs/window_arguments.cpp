// niblo's command line.
#include "programs/window_arguments.h"

// Holds the usage text and turns the argument list into options in one pass from left to right.
// The first bad argument ends the pass with its error, and an empty error tells the caller that
// the options can be used.
const char* const WINDOW_USAGE
    = "usage: niblo [--help] [--version] [--record FILE] [--replay FILE] [--write-settings]\n"
      "  --help            show this and end\n"
      "  --version         show the version and end\n"
      "  --record FILE     record the run, for niblo-headless --replay FILE\n"
      "  --replay FILE     watch a recording: Space pauses, Left and Right\n"
      "                    change the speed, . steps a paused frame,\n"
      "                    Page Up and Page Down seek 10 s, Esc leaves\n"
      "  --write-settings  write the player's settings file, every line\n"
      "                    commented out, print where, and end\n";

ParsedWindowArguments parseWindowArguments(const std::vector<std::string>& arguments)
{
    ParsedWindowArguments parsed;
    WindowArguments& options = parsed.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An option that takes a file is tested first with a word after it, then alone, so
        // "--record" as the last word reaches its error. The following word is taken as it stands,
        // and ++i keeps it from being read as an option.
        if (argument == "--help" || argument == "-h")
            options.help = true;
        else if (argument == "--version")
            options.version = true;
        else if (argument == "--record" && i + 1 < arguments.size())
            options.recordFile = arguments[++i];
        else if (argument == "--record")
            return { options, "--record needs a file" };
        else if (argument == "--replay" && i + 1 < arguments.size())
            options.replayFile = arguments[++i];
        else if (argument == "--replay")
            return { options, "--replay needs a file" };
        else if (argument == "--write-settings")
            options.writeSettings = true;
        else
            return { options, "unknown argument '" + argument + "'" };
    }
    // Checked after the loop, so the pair is refused in either order.
    if (!options.recordFile.empty() && !options.replayFile.empty())
        return { options, "--record and --replay cannot go together" };
    return parsed;
}
