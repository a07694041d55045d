// niblo's command line.
#include "shell/command_line.h"

const char* const NIBLO_USAGE = "usage: niblo [--help] [--version]\n"
                                "  --help            show this and end\n"
                                "  --version         show the version and end\n";

// Stops at the first unknown argument and returns the flags set before it with the message:
// "--version x" gives version true and "unknown argument 'x'". An empty list returns the defaults.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    ParsedCommandLine parsed;
    // A reference into parsed, so flags set here reach both returns.
    CommandLine& options = parsed.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h")
            options.help = true;
        else if (argument == "--version")
            options.version = true;
        else
            return { options, "unknown argument '" + argument + "'" };
    }
    return parsed;
}
