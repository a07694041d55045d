#pragma once
#include <string>

#include "platform/file_paths.h"

// Where the game's data is. The working folder comes first, as it always has; a
// game started from elsewhere looks beside its program (a build's game folder),
// then where an installation puts it.
struct DataFolder {
    std::string path; // "" for the working folder, else ending in '/'
    bool installed = false;
};

// The folder of the running program, from /proc/self/exe; "" when unknown.
std::string programFolder();
// The first of the working folder, `programs` and its installed data folder that
// holds the data; the working folder when none does.
DataFolder findDataFolder(const std::string& programs);
// The game writes beside its data when it may, as it always has. An installed
// game never does, even for root, so the package's files stay as it left them;
// otherwise it reads the player's folder first and writes there, or, without
// one, writes nothing.
FileFolders foldersFor(const DataFolder& data, const std::string& player);
