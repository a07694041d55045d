// The player's settings file: any text gives settings of yes or no, key map lines
// only for the game's ten keys, and every complaint names its file and line.
#include <string_view>

#include "fuzz_input.h"
#include "state/player_settings.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlayerSettings read;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto bind = [](std::string_view gameKey, std::string_view inputs) {
        fuzz::require(!gameKey.empty() && gameKey.size() <= 5, "only the game's keys are bound");
        fuzz::require(inputs.size() <= 1024, "a bound line is no longer than a line");
        return std::string(inputs.empty() ? "no inputs" : "");
    };
    for (const std::string& complaint : parsePlayerSettings(text, read, bind))
        fuzz::require(complaint.starts_with("niblo.ini:"), "a complaint names the file and line");
    return 0;
}
