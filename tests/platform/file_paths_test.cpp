#include <gtest/gtest.h>

#include "platform/binary_io.h"
#include "platform/file_paths.h"
#include "support/test_support.h"

TEST(FilePaths, EitherSpellingOfAFolderReachesTheSameFiles)
{
    TempFolder folder;
    writeFile("data/level1map.dat", std::string("1,2"));
    writeFile("Graphic/MAIN.spr", std::string("x"));
    EXPECT_EQ(resolvePath("Data/level1map.dat"), "data/level1map.dat");
    EXPECT_EQ(resolvePath("DATA/LEVEL1MAP.DAT"), "data/level1map.dat");
    EXPECT_EQ(resolvePath("graphic/main.SPR"), "Graphic/MAIN.spr");
    EXPECT_EQ(readFileBytes("Data/level1map.dat").size(), 3u);
    // A file not there yet keeps its own name inside the folder that is.
    EXPECT_EQ(resolvePath("Data/new.txt"), "data/new.txt");
    EXPECT_EQ(resolvePath("nowhere/x.txt"), "nowhere/x.txt");
    EXPECT_EQ(resolvePath((folder.path() / "DATA" / "Level1Map.dat").string()),
        (folder.path() / "data" / "level1map.dat").string());
}

TEST(FilePaths, WritingReplacesTheWholeFile)
{
    TempFolder folder;
    writeFile("data/hs.DAT", std::string("old contents that are longer"));
    std::string text = "new";
    EXPECT_TRUE(writeFileBytes("Data/HS.dat", std::vector<uint8_t>(text.begin(), text.end())));
    EXPECT_EQ(fileBytes("data/hs.DAT"), std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_FALSE(writeFileBytes("no/such/folder/file", std::vector<uint8_t> { 1 }));
}

// A half-written file left by a crash, or a link planted in its place: the write
// makes its own and never writes through what was there.
TEST(FilePaths, WritingNeverFollowsAPartFileThatIsThere)
{
    TempFolder folder;
    writeFile("victim", std::string("keep"));
    std::filesystem::create_symlink(std::filesystem::absolute("victim"), "hs.DAT.part");
    writeFile("options.ini.part", std::string("stale half"));
    for (const char* name : { "hs.DAT", "options.ini" }) {
        EXPECT_TRUE(writeFileBytes(name, std::vector<uint8_t> { 'n', 'e', 'w' })) << name;
        EXPECT_EQ(fileText(name), "new") << name;
        EXPECT_FALSE(std::filesystem::exists(std::string(name) + ".part")) << name;
    }
    EXPECT_EQ(fileText("victim"), "keep");
}
