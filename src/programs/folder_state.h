#pragma once
#include <map>
#include <string>
#include <vector>

// The files a replay has written in its private folders (the data is linked in,
// so only what the game wrote is a file of its own), to put them back as they
// stood when a seek goes back past a write.
using FolderState = std::map<std::string, std::vector<char>>;

FolderState captureFolder(const std::string& root);
// The folder as it was captured: files written since removed, changed ones rewritten.
void restoreFolder(const std::string& root, const FolderState& state);
