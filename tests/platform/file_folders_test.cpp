// The game's folders: where its data is found, the player's folder searched first
// and written to, and the numbers of files already there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/binary_io.h"
#include "platform/file_paths.h"
#include "platform/game_folders.h"
#include "support/test_support.h"

namespace
{

// The folders a test chooses, and the working folder back for every other test.
struct ChosenFolders {
    // The choice holds for the whole process, not for this object. Tests declare it after their
    // TempFolder, so it is undone before that folder goes.
    explicit ChosenFolders(FileFolders folders) { useFileFolders(std::move(folders)); }
    ~ChosenFolders() { useFileFolders({}); }
};

std::string text(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> bytesOf(const std::string& s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

} // namespace

TEST(FileFolders, ThePlayersFolderIsReadFirstAndMadeOnTheFirstWrite)
{
    TempFolder folder;
    writeFile("game/data/hs.DAT", std::string("shipped"));
    writeFile("game/Graphic/MAIN.spr", std::string("sheet"));
    // The first list is searched in order; the second value is the one folder written to.
    ChosenFolders chosen({ { "home/niblo/", "game/" }, "home/niblo/" });
    EXPECT_EQ(text(readFileBytes("Data/HS.dat")), "shipped") << "the data until the player has a copy";
    EXPECT_EQ(text(readFileBytes("graphic/main.spr")), "sheet");
    EXPECT_FALSE(std::filesystem::exists("home")) << "nothing is made before a write";

    ASSERT_TRUE(writeFileBytes("data/hs.DAT", bytesOf("mine")));
    EXPECT_EQ(fileText("home/niblo/data/hs.DAT"), "mine");
    EXPECT_EQ(fileText("game/data/hs.DAT"), "shipped") << "the data is never written";
    // The same read gave "shipped" before the write. Now the player's copy hides the data's file,
    // which is still there unchanged.
    EXPECT_EQ(text(readFileBytes("DATA/hs.dat")), "mine");
    struct stat info {
    };
    ASSERT_EQ(::stat("home/niblo", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the player's folder is the player's alone";
    // A name from outside the game, such as a runner's --state file, stays where it points.
    std::string outside = (folder.path() / "state.json").string();
    ASSERT_TRUE(writeFileBytes(outside, bytesOf("{}")));
    EXPECT_EQ(fileText("state.json"), "{}");
}

TEST(FileFolders, TheDataIsFoundFromTheWorkingFolderThenBesideTheProgramThenInstalled)
{
    struct Case {
        const char* note;
        std::vector<std::string> dataIn;
        DataFolder expected;
    };
    // dataIn lists the folders that hold a sheet. The search goes from "" to prog/ to
    // prog/../share/games/niblo/, and only a find in the last counts as installed.
    const Case cases[] = {
        { "the working folder first, as ever", { "", "prog/" }, { "", false } },
        { "a build's game folder beside its program", { "prog/" }, { "prog/", false } },
        { "beside the program before the installed data", { "prog/", "prog/../share/games/niblo/" },
            { "prog/", false } },
        { "an installation", { "prog/../share/games/niblo/" }, { "prog/../share/games/niblo/", true } },
        { "nowhere: the working folder, whose missing files are named as ever", {}, { "", false } },
    };
    for (const Case& c : cases) {
        // A new folder for each case, or data planted for an earlier one would be found first.
        TempFolder folder;
        // A path through prog/.. resolves only if prog itself exists, even when the data lies
        // elsewhere.
        std::filesystem::create_directories("prog");
        for (const std::string& place : c.dataIn)
            writeFile(place + "graphic/Main.SPR", std::string("sheet"));
        DataFolder found = findDataFolder("prog/");
        EXPECT_EQ(found.path, c.expected.path) << c.note;
        EXPECT_EQ(found.installed, c.expected.installed) << c.note;
    }
}

TEST(FileFolders, OnlyAnInstalledOrReadOnlyGameWritesToThePlayersFolder)
{
    TempFolder folder;
    // This makes prog/ a real folder the test can write to, so the installed cases turn on the
    // flag and not on a failed write.
    writeFile("prog/data/hs.DAT", std::string("x"));
    struct Case {
        const char* note;
        DataFolder data;
        std::string player;
        FileFolders expected;
    };
    // An empty write path has two meanings: with writes true it is the working folder, and with
    // writes false nothing may be written. That is why the last case differs from the first in its
    // flag as well. The player's folder is given without a final slash and comes back with one.
    const Case cases[] = {
        { "a game in the working folder writes there, as ever", { "", false }, "home/niblo", { {}, "" } },
        { "a build's folder beside its program", { "prog/", false }, "home/niblo", { { "prog/" }, "prog/" } },
        { "an installed game, even when it could write", { "prog/", true }, "home/niblo",
            { { "home/niblo/", "prog/" }, "home/niblo/" } },
        { "an installed game without a player's folder writes nothing", { "prog/", true }, "",
            { { "prog/" }, "", false } },
    };
    for (const Case& c : cases) {
        FileFolders chosen = foldersFor(c.data, c.player);
        EXPECT_EQ(chosen.search, c.expected.search) << c.note;
        EXPECT_EQ(chosen.write, c.expected.write) << c.note;
        EXPECT_EQ(chosen.writes, c.expected.writes) << c.note;
    }
    ChosenFolders chosen(foldersFor({ "prog/", true }, ""));
    EXPECT_FALSE(writeFileBytes("data/hs.DAT", bytesOf("mine")));
    // A bare name must not fall back to the working folder, which could take the file.
    EXPECT_FALSE(writeFileBytes("screenshot1.bmp", bytesOf("BM")));
    EXPECT_EQ(fileText("prog/data/hs.DAT"), "x");
    EXPECT_FALSE(std::filesystem::exists("screenshot1.bmp"));
}

TEST(FileFolders, TheNextNumberIsPastTheHighestOfItsName)
{
    TempFolder folder;
    {
        ChosenFolders chosen({ { "shots/" }, "shots/" });
        EXPECT_EQ(nextFileNumber("screenshot", ".bmp"), 1) << "a folder not made yet";
    }
    // Only the first two count, the second in capitals, so the highest number is 7 and the next is
    // 8; the gap from 2 to 6 is not filled. The others have something after the extension, no
    // plain number, a number too large for an int, another stem or another extension.
    for (const char* name : { "screenshot1.bmp", "SCREENSHOT7.BMP", "screenshot12.bmp.part",
             "screenshotx.bmp", "screenshot.bmp", "screenshot-30.bmp", "screenshot4x.bmp",
             "screenshot99999999999.bmp", "shot20.bmp", "screenshot20.png" })
        writeFile(std::string("shots/") + name, std::string("x"));
    ChosenFolders chosen({ { "shots/" }, "shots/" });
    EXPECT_EQ(nextFileNumber("screenshot", ".bmp"), 8);
}
