// Where the player's folder is.
#include "platform/player_folder.h"

#include <cstdlib>
#include <optional>

namespace
{
std::optional<std::string> chosenFolder;
}

std::string playerFolder()
{
    if (chosenFolder)
        return *chosenFolder;
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        return std::string(dataHome) + "/niblo";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::string(home) + "/.local/share/niblo";
    return {};
}

void setPlayerFolder(const std::string& folder)
{
    chosenFolder = folder;
}
