#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// Only a regular file is read, and anything else by the name is refused at once
// with what it is: a FIFO without a writer would otherwise hold the game in open()
// for ever, and a device would be read to the limit.
TEST(FilePaths, OnlyARegularFileIsReadAndTheRestIsRefusedAtOnce)
{
    TempFolder folder;
    writeFile("plain.txt", std::string("plain"));
    std::filesystem::create_directory("folder.txt");
    ASSERT_EQ(::mkfifo("fifo.txt", 0600), 0);
    std::filesystem::create_symlink("fifo.txt", "link-to-fifo.txt");
    struct Case {
        const char* name;
        const char* problem;
        bool found;
        size_t bytes;
    };
    const Case cases[] = {
        { "plain.txt", "", true, 5 },
        { "missing.txt", "", false, 0 },
        { "fifo.txt", "is not a regular file", true, 0 },
        { "link-to-fifo.txt", "is not a regular file", true, 0 },
        { "folder.txt", "is a folder, not a file", true, 0 },
        { "/dev/zero", "is not a regular file", true, 0 },
    };
    for (const Case& c : cases) {
        FileBytes file;
        EXPECT_TRUE(returnsAtOnce("fifo.txt", [&] { file = readFileChecked(c.name); })) << c.name;
        EXPECT_EQ(file.problem, c.problem) << c.name;
        EXPECT_EQ(file.found, c.found) << c.name;
        EXPECT_EQ(file.bytes.size(), c.bytes) << c.name;
        EXPECT_FALSE(file.cut) << c.name;
    }
    std::FILE* fifo = nullptr;
    EXPECT_TRUE(returnsAtOnce("fifo.txt", [&] { fifo = openRegularFile("fifo.txt"); }));
    EXPECT_EQ(fifo, nullptr);
    std::FILE* plain = openRegularFile("plain.txt");
    ASSERT_NE(plain, nullptr);
    std::fclose(plain);
}

// A file of exactly the limit is whole; one byte more and it is cut there, and says so.
TEST(FilePaths, AFileIsCutOnlyPastItsLimit)
{
    TempFolder folder;
    for (size_t size : { size_t(0), size_t(99), size_t(100), size_t(101), size_t(70000) }) {
        writeFile("f.bin", std::vector<uint8_t>(size, 7));
        FileBytes file = readFileChecked("f.bin", 100);
        EXPECT_EQ(file.bytes.size(), std::min<size_t>(size, 100)) << size;
        EXPECT_EQ(file.cut, size > 100) << size;
        EXPECT_EQ(file.bytes, std::vector<uint8_t>(file.bytes.size(), 7)) << size;
    }
    writeFile("big.bin", std::vector<uint8_t>(200000, 3));
    EXPECT_EQ(readFileChecked("big.bin").bytes.size(), 200000u) << "read in chunks to its end";
}

// One function makes the folders the game writes in, each for the player alone
// whatever the umask, and leaves alone what is there; a file in the way is no folder.
TEST(FilePaths, FoldersAreMadeForThePlayerAlone)
{
    TempFolder folder;
    const mode_t umaskBefore = ::umask(022);
    std::filesystem::create_directory("shared");
    ::chmod("shared", 0755);
    writeFile("file", std::string("x"));
    EXPECT_TRUE(makeFolders("shared/a/b/"));
    EXPECT_TRUE(makeFolders((folder.path() / "shared/c").string())) << "an absolute path";
    EXPECT_TRUE(makeFolders("shared/a/b")) << "made already";
    for (const char* made : { "shared/a", "shared/a/b", "shared/c" }) {
        struct stat info {
        };
        ASSERT_EQ(::stat(made, &info), 0) << made;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    struct stat shared {
    };
    ASSERT_EQ(::stat("shared", &shared), 0);
    EXPECT_EQ(shared.st_mode & 0777, 0755u) << "a folder already there keeps its mode";
    EXPECT_FALSE(makeFolders("file/a")) << "a file on the way";
    EXPECT_FALSE(makeFolders("file")) << "a file at the end";
    writeFile("shared/a/b/file", std::string("x"));
    EXPECT_FALSE(makeFolders("shared/a/b/file/x/y")) << "a file deeper on the way";
    ::umask(umaskBefore);
}

namespace
{
std::vector<std::string> waitedFor;
int arrivals = 0;

// A page's packs: each wait brings the next file in, until none is left to come.
bool packArrives(const std::string& name)
{
    waitedFor.push_back(name);
    if (arrivals == 0)
        return false;
    writeFile("Graphic/W" + std::to_string(arrivals--) + "1.bgr", std::string("pic"));
    return true;
}
} // namespace

TEST(FilePaths, AFileStillOnItsWayIsWaitedForAndOnlyThatOne)
{
    TempFolder folder;
    writeFile("here.txt", std::string("here"));
    std::filesystem::create_directory("folder.txt");
    setMissingFileWait(packArrives);
    arrivals = 2;
    // The first arrival is not it; the second is.
    EXPECT_EQ(readFileBytes("graphic/w11.BGR").size(), 3u);
    EXPECT_EQ(waitedFor, (std::vector<std::string> { "graphic/w11.BGR", "graphic/w11.BGR" }));
    // Present, or there but refused: never waited for. Missing with nothing to come: one ask.
    waitedFor.clear();
    EXPECT_EQ(readFileBytes("here.txt").size(), 4u);
    EXPECT_EQ(readFileChecked("folder.txt").problem, "is a folder, not a file");
    FileBytes missing = readFileChecked("missing.txt");
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(waitedFor, std::vector<std::string> { "missing.txt" });
    setMissingFileWait(nullptr);
}
