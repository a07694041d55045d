#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/recording_format.h"

// A fingerprint of the data folder's shipped files: every regular file below it
// but the ones the game or a person writes there (the highscore file, screenshots,
// half-written files, recordings), programs and hidden files.
// `highscoreFile` is the highscore file's name within the folder.
uint64_t dataFolderDigest(const std::string& folder, const std::string& highscoreFile);

// The player's files of these names that a run may read, as it would read them
// (case aside), but never through a link and only when small and regular.
std::vector<CarriedFile> playerFilesOf(const std::string& folder, std::span<const char* const> names);

// A recording file read forward: a regular file only, whatever the path names.
class RecordingFileInput final : public RecordingInput
{
public:
    explicit RecordingFileInput(const std::string& path);
    ~RecordingFileInput() override;
    RecordingFileInput(const RecordingFileInput&) = delete;
    RecordingFileInput& operator=(const RecordingFileInput&) = delete;

    // Why it cannot be read; empty when it can.
    const std::string& error() const { return error_; }
    uint64_t size() const { return size_; }
    // Back to the first byte, to be read again.
    bool rewind();
    size_t read(std::span<uint8_t> out) override;

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    // Its own place, not the descriptor's: a forked copy of a replay reads on
    // from where it stood while others read the same file.
    uint64_t offset_ = 0;
    std::string error_;
};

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
