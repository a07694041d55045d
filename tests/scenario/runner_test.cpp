// The headless runner is the ground of every scenario test: keys must land at the
// tick they name, a shot must show the picture of the tick it names, and the trace
// must follow the game frame by frame.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>

#include "platform/digest.h"
#include "platform/image_layout.h"
#include "platform/text.h"
#include "support/headless_run.h"
#include "support/test_support.h"

namespace
{

// The fingerprint the trace gives a page, worked out from a screenshot's rows.
std::string pageDigestOfShot(const std::string& file)
{
    std::vector<uint8_t> bmp = fileBytes(file);
    if (bmp.size() != SCREEN_BMP_SIZE)
        return "";
    std::vector<uint8_t> page;
    for (int row = SCREEN_HEIGHT - 1; row >= 0; --row) {
        auto start = bmp.begin() + SCREEN_BMP_PIXEL_OFFSET + row * SCREEN_WIDTH;
        page.insert(page.end(), start, start + SCREEN_WIDTH);
    }
    return hex64(digest64(page));
}

std::map<int, std::string> pageDigestsByTick(const std::string& traceFile)
{
    std::map<int, std::string> pages;
    std::ifstream trace(traceFile);
    for (std::string line; std::getline(trace, line);)
        pages[std::stoi(jsonField(line, "tick"))] = jsonField(line, "page");
    return pages;
}

} // namespace

TEST(Runner, AShotShowsThePictureOfTheTickItNames)
{
    TempFolder folder;
    copyGameFolder();
    // The menu's jumper moves every frame, so neighbouring ticks differ.
    HeadlessResult run = runHeadless("", "--ticks 60 --trace trace.jsonl --shot 36:a.bmp --shot 37:b.bmp");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    std::map<int, std::string> pages = pageDigestsByTick("trace.jsonl");
    ASSERT_NE(pages[36], pages[37]);
    EXPECT_EQ(pageDigestOfShot("a.bmp"), pages[36]);
    EXPECT_EQ(pageDigestOfShot("b.bmp"), pages[37]);
    for (int tick = 1; tick <= 60; ++tick)
        ASSERT_EQ(pages.count(tick), 1u) << "one trace line a frame; none at tick " << tick;
}

TEST(Runner, KeysAtTickZeroAreDownFromTheFirstFrame)
{
    TempFolder folder;
    copyGameFolder();
    HeadlessResult down = runHeadless("0 +Down\n1 -Down\n", "--ticks 60");
    EXPECT_EQ(jsonField(down.state, "selection"), "2") << "Down at tick 0 moved the cursor";
    EXPECT_NEAR(std::stof(jsonField(down.state, "cursorY")), 52.0f, 0.001f) << "one glide of 25 x 0.4";
    // Enter down from the start is the key that opened the menu: it must go up first.
    HeadlessResult held = runHeadless("0 +Enter\n30 -Enter\n", "--ticks 60");
    EXPECT_EQ(jsonField(held.state, "screen"), "menu");
    HeadlessResult pressed = runHeadless("0 +Enter\n30 -Enter\n40 +Enter\n41 -Enter\n", "--ticks 60");
    EXPECT_EQ(jsonField(pressed.state, "screen"), "intro");
}

// A file the run was asked to write and could not is named with why: before the
// run when its place is plainly wrong (status 2, as a bad argument), after it
// when the writing itself failed (status 4); the other files are still written.
TEST(Runner, OutputsThatCannotBeWrittenAreNamed)
{
    TempFolder folder;
    copyGameFolder();
    const std::string here = folder.path().string() + "/";
    std::string quit; // down to QUIT and Enter at tick 154
    for (int press = 0; press < 5; ++press)
        quit += tap(10 + 30 * press, "Down");
    quit += tap(154, "Enter");
    struct Case {
        const char* planted; // a folder made first, with a file in it
        std::string keys;
        std::string arguments;
        int status;
        std::string error;
    };
    const Case cases[] = {
        { "", "", "--shot 5:missing/a.bmp", 2,
            "--shot: cannot write '" + here + "missing/a.bmp': no folder '" + here + "missing'" },
        { "taken", "", "--shot 5:taken", 2, "--shot: cannot write '" + here + "taken': it is a folder" },
        { "taken", "", "--state taken", 2, "--state: cannot write '" + here + "taken': it is a folder" },
        // A rename would put the file in the pipe's place (as it would a device's).
        { "", "", "--state pipe", 2, "--state: cannot write '" + here + "pipe': it is not a regular file" },
        { "taken", "", "--trace taken", 2, "--trace: cannot write '" + here + "taken': it is a folder" },
        { "", "", "--trace missing/t.jsonl", 2,
            "--trace: cannot write '" + here + "missing/t.jsonl': no folder '" + here + "missing'" },
        // A folder where the picture's temporary file goes fails the write itself.
        { "a.bmp.part", "", "--shot 5:a.bmp", 4, "--shot: cannot write '" + here + "a.bmp': File exists" },
        { "s.json.part", "", "--shot 5:a.bmp --state s.json", 4,
            "--state: cannot write '" + here + "s.json': File exists" },
        { "", quit, "--ticks 600 --shot 100:early.bmp --shot 500:late.bmp", 4,
            "--shot: '" + here + "late.bmp' was not written: the run ended at tick 154, before tick 500" },
    };
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    for (const Case& c : cases) {
        std::filesystem::remove_all("taken");
        std::filesystem::remove_all("a.bmp.part");
        std::filesystem::remove_all("s.json.part");
        if (*c.planted) {
            std::filesystem::create_directory(c.planted);
            writeFile(std::string(c.planted) + "/kept", std::string("x"));
        }
        HeadlessResult run = runHeadless(c.keys, "--ticks 10 " + c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.stderrText.substr(0, run.stderrText.find('\n')), "niblo-headless: " + c.error)
            << c.arguments;
        bool stateMoved = c.arguments.find("--state") != std::string::npos;
        if (c.status == 4 && !stateMoved) {
            EXPECT_NE(run.state, "") << c.arguments << ": the state file is written all the same";
        }
    }
    // A full disk often refuses only the last flush (as /dev/full does): here a
    // trace larger than the limit on a file's size, whose signal is ignored so
    // that the write fails instead.
    std::string command = "trap '' XFSZ; ulimit -f 8; exec " NIBLO_HEADLESS
                          " --data game --ticks 10 --trace t.jsonl 2> err.txt";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 4);
    std::string err = fileText("err.txt");
    EXPECT_EQ(err, "niblo-headless: --trace: cannot write '" + here + "t.jsonl': File too large\n");
    EXPECT_TRUE(std::filesystem::exists("early.bmp")) << "a shot the run reached is written";
}
