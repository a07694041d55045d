// What a recording fingerprints and carries of the folders, and the private
// folders a replay runs in.
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/recording_files.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace
{

// Relative to the data folder. The digest skips this file, and a replay puts the recording's own
// copy in its place.
const std::string HIGHSCORES = "data/hs.DAT";

// Writes by relative paths, so a TempFolder must exist first, or the files would land in the
// directory the tests were started from. The score file differs from the other three: it is the
// one the digest must not count.
void makeDataFolder()
{
    writeFile("d/NORMAL.PAL", std::string("palette"));
    writeFile("d/Graphic/W11.bgr", std::string("picture"));
    writeFile("d/data/setup.dat", std::string("setup"));
    writeFile("d/data/hs.DAT", std::string("scores"));
}

// Begins like a recording, but "events" is no valid header, so the digest has to pass over such a
// file without needing to read it as a whole recording.
std::string magicFile()
{
    return std::string(RECORDING_MAGIC.begin(), RECORDING_MAGIC.end()) + "events";
}

} // namespace

TEST(RecordingFiles, TheDataDigestFollowsShippedFilesOnly)
{
    TempFolder folder;
    makeDataFolder();
    const uint64_t before = dataFolderDigest("d", HIGHSCORES);
    // Written by the game or a person, or not data at all: the digest stays.
    const std::pair<std::string, std::string> ignored[] = { { "d/data/hs.DAT", "other scores" },
        { "d/DATA/HS.DAT.part", "half" }, { "d/screenshot3.bmp", "shot" }, { "d/bug.rec", magicFile() },
        { "d/.hidden/x", "x" }, { "d/niblo", "program" } };
    for (const auto& [name, text] : ignored)
        writeFile(name, text);
    // The execute bit is set before the digest is taken again, so niblo is then a program and not
    // a plain file. One comparison covers all six ignored names together.
    chmod("d/niblo", 0755);
    EXPECT_EQ(dataFolderDigest("d", HIGHSCORES), before);
    // Any shipped byte, name or file more: another digest.
    const std::pair<std::string, std::string> counted[]
        = { { "d/NORMAL.PAL", "palettE" }, { "d/Graphic/NEW.bgr", "" }, { "d/data/setup.dat", "setup!" } };
    // Each change is undone before the next, so every digest is compared with the untouched
    // folder. NEW.bgr is empty: its name alone, with no bytes, must change the digest.
    for (const auto& [name, text] : counted) {
        std::vector<uint8_t> old = fileBytes(name);
        bool existed = fs::exists(name);
        writeFile(name, text);
        EXPECT_NE(dataFolderDigest("d", HIGHSCORES), before) << name;
        if (existed)
            writeFile(name, old);
        else
            fs::remove(name);
    }
    // The bytes stay the same and only the name differs. This relies on the loop above having put
    // the folder back as it was.
    fs::rename("d/Graphic/W11.bgr", "d/Graphic/W12.bgr");
    EXPECT_NE(dataFolderDigest("d", HIGHSCORES), before) << "a renamed file";
}

TEST(RecordingFiles, OnlyTheNamedSmallRegularFilesOfThePlayerAreCarried)
{
    TempFolder folder;
    // The first two can be carried; big.dat is one byte over the limit and link.ini is a symbolic
    // link. The .netrc written below is small and regular but not named here, so it must stay out.
    const std::array<const char*, 4> names { "niblo.ini", "options.ini", "big.dat", "link.ini" };
    writeFile("p/NIBLO.INI", std::string("volume = 3\n"));
    writeFile("p/options.ini", std::string("o"));
    writeFile("p/big.dat", std::vector<uint8_t>(MAX_CARRIED_FILE + 1, 1));
    writeFile("p/.netrc", std::string("password"));
    writeFile("secret", std::string("secret"));
    // The target is made absolute because a relative one would be looked up from p/, where no
    // "secret" lies, and the link would merely dangle.
    fs::create_symlink(fs::absolute("secret"), "p/link.ini");
    std::vector<CarriedFile> files = playerFilesOf("p", names);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "niblo.ini") << "found as the game finds it, carried by its own name";
    EXPECT_EQ(std::string(files[0].bytes.begin(), files[0].bytes.end()), "volume = 3\n");
    EXPECT_EQ(files[1].name, "options.ini");
    EXPECT_TRUE(playerFilesOf("", names).empty()) << "no player's folder";
    EXPECT_TRUE(playerFilesOf("missing", names).empty());
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
    // plain open would hang the test.
    ASSERT_EQ(mkfifo("p/fifo.ini", 0600), 0);
    const std::array<const char*, 1> fifo { "fifo.ini" };
    EXPECT_TRUE(playerFilesOf("p", fifo).empty()) << "returns at once without it";
}

TEST(RecordingFiles, AReplaysFoldersShowTheDataAndTheRecordedFilesAndKeepWritesToThemselves)
{
    TempFolder folder;
    makeDataFolder();
    RecordingHeader header;
    header.hasHighscore = true;
    header.highscore = { 'o', 'l', 'd' };
    header.playerFiles = { { "niblo.ini", { 'k' } } };
    // Declared outside the block so that the path outlives the ReplayFolders, whose destructor is
    // to remove it.
    fs::path root;
    {
        ReplayFolders replay("d", HIGHSCORES, header);
        ASSERT_EQ(replay.error(), "");
        root = fs::path(replay.gameFolder()).parent_path();
        EXPECT_EQ(fileText(replay.gameFolder() + "/Graphic/W11.bgr"), "picture");
        EXPECT_EQ(fileText(replay.gameFolder() + "/data/setup.dat"), "setup");
        EXPECT_EQ(fileText(replay.gameFolder() + "/data/hs.DAT"), "old");
        EXPECT_EQ(fileText(replay.playerFolder() + "/niblo.ini"), "k");
        // Both writes go into the replay's game folder. The checks after the block show that
        // neither reached d, where the scores still read "scores".
        writeFile(replay.gameFolder() + "/data/hs.DAT", std::string("new"));
        writeFile(replay.gameFolder() + "/screenshot1.bmp", std::string("shot"));
    }
    EXPECT_EQ(fileText("d/data/hs.DAT"), "scores");
    EXPECT_FALSE(fs::exists("d/screenshot1.bmp"));
    EXPECT_FALSE(fs::exists(root)) << "removed with the replay";
    EXPECT_EQ(fileText("d/Graphic/W11.bgr"), "picture");
    // The header still holds the bytes "old"; the flag alone decides that the replay starts
    // without a score file.
    header.hasHighscore = false;
    ReplayFolders without("d", HIGHSCORES, header);
    EXPECT_FALSE(fs::exists(without.gameFolder() + "/data/hs.DAT")) << "none was there when recorded";
    EXPECT_TRUE(fs::exists(without.gameFolder() + "/data/setup.dat"));
}
