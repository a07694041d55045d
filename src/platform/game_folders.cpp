// Finding the game's data and choosing where it writes.
#include "platform/game_folders.h"

#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "platform/install_paths.h"

namespace
{

bool holdsData(const std::string& folder)
{
    return ::access(resolvePath(folder + "Graphic/MAIN.spr").c_str(), R_OK) == 0;
}

// As the running user, root included: a folder chmod a-w is writable for root,
// and root's writes there succeed.
bool writable(const std::string& folder)
{
    return ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK, AT_EACCESS) == 0;
}

} // namespace

std::string programFolder()
{
    std::vector<char> path(4096);
    ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return "";
    std::string program(path.data(), size_t(length));
    return program.substr(0, program.rfind('/') + 1);
}

DataFolder findDataFolder(const std::string& programs)
{
    if (holdsData("") || programs.empty())
        return {};
    if (holdsData(programs))
        return { programs, false };
    std::string installed = programs + std::string(NIBLO_DATA_FROM_PROGRAMS) + "/";
    if (holdsData(installed))
        return { installed, true };
    return {};
}

FileFolders foldersFor(const DataFolder& data, const std::string& player)
{
    // The highscore file goes into data/, screenshots beside it.
    std::string files = resolvePath(data.path + "data");
    bool mayWrite
        = !data.installed && writable(data.path) && (::access(files.c_str(), F_OK) != 0 || writable(files));
    std::vector<std::string> dataOnly;
    if (!data.path.empty())
        dataOnly.push_back(data.path);
    if (mayWrite)
        return { dataOnly, data.path };
    if (player.empty())
        return { dataOnly, "", false };
    std::string mine = player.back() == '/' ? player : player + "/";
    return { { mine, data.path }, mine };
}
