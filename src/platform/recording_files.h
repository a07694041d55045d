#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/recording_format.h"

// A fingerprint of the data folder's shipped files: every regular file below it
// but the ones the game or a person writes there (the highscore file, screenshots,
// half-written files, recordings), programs and hidden files.
// `highscoreFile` is the highscore file's name within the folder.
uint64_t dataFolderDigest(const std::string& folder, const std::string& highscoreFile);

// The small regular files of the player's folder but screenshots and recordings,
// by name, as a run may read them.
std::vector<CarriedFile> playerFilesOf(const std::string& folder);

// A private folder for a replay: a player's folder holding the carried files, and
// a game folder that shows the data folder through links but for the highscore
// file, which is the recorded one; nothing the replay writes reaches the real
// folders. Removed with this object.
class ReplayFolders
{
public:
    ReplayFolders(
        const std::string& dataFolder, const std::string& highscoreFile, const RecordingHeader& header);
    ~ReplayFolders();
    ReplayFolders(const ReplayFolders&) = delete;
    ReplayFolders& operator=(const ReplayFolders&) = delete;

    // Empty when the folders could not be made.
    const std::string& error() const { return error_; }
    std::string gameFolder() const { return (root_ / "game").string(); }
    std::string playerFolder() const { return (root_ / "player").string(); }

private:
    void mirror(const std::filesystem::path& from, const std::filesystem::path& to,
        const std::filesystem::path& highscoreFile, const RecordingHeader& header);

    std::filesystem::path root_;
    std::string error_;
};
