#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The game spells its folders both "Data/" and "data/"; on a file system that
// tells case apart each path component is matched without regard to case, so one
// folder serves both. A component that matches nothing is kept as written, so
// new files can still be created.
std::string resolvePath(const std::string& name);

// Where the game's relative file names lead. By default both are the working
// folder. An installed game reads the player's folder before its data, so that
// what it wrote there wins over what it shipped, and writes only there.
struct FileFolders {
    // Searched in order for a file to read; each ends in '/' or is "" (the working folder).
    std::vector<std::string> search;
    // Where written files go, made with its parents on the first write.
    std::string write;
    // False for a game that may write neither beside its data nor in a player's folder.
    bool writes = true;
};

void useFileFolders(FileFolders folders);
const FileFolders& fileFolders();
// The file to open for reading: the first folder of the search that has it.
std::string readPath(const std::string& name);
// The file to write, its folder made (mode 0700) when missing; "" when it cannot be
// or the game writes nothing.
std::string writePath(const std::string& name);
// Where writePath would put the file, making nothing: to say where a write failed.
// "" when the game writes nothing.
std::string writePlace(const std::string& name);
// mkdir -p, every folder made 0700 whatever the umask: the player's folder and
// what the game makes in it are the player's alone. Folders already there are
// left as they are. False, with errno set, when the folder is not there after.
bool makeFolders(const std::string& folder);
// One past the highest N of the files named PREFIX N SUFFIX (case aside) where
// written files go, or 1 when there are none.
int32_t nextFileNumber(const std::string& prefix, const std::string& suffix);
