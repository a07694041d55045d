#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "support/headless_run.h"
#include "support/test_support.h"

namespace
{

constexpr int WIDTH = 320;
// The viewer's own line along the bottom, which the demo's recording never drew.
constexpr int LINE_ROWS = 8;

// A BMP's palette and its pixels above the viewer's line (rows are stored
// bottom first).
std::vector<uint8_t> pictureAboveTheLine(const std::string& file)
{
    std::vector<uint8_t> bytes = fileBytes(file);
    EXPECT_GE(bytes.size(), size_t(54 + 1024 + WIDTH * 200)) << file;
    if (bytes.size() < size_t(54 + 1024 + WIDTH * 200))
        return {};
    size_t pixels = size_t(bytes[10] | bytes[11] << 8 | bytes[12] << 16);
    std::vector<uint8_t> kept(bytes.begin() + 54, bytes.begin() + 54 + 1024);
    kept.insert(kept.end(), bytes.begin() + long(pixels + LINE_ROWS * WIDTH), bytes.end());
    return kept;
}

// The tick of the demo's recording the viewer showed last.
int lastDemoTick(const std::string& log)
{
    std::string text = fileText(log);
    size_t lineStart = text.rfind('\n', text.size() >= 2 ? text.size() - 2 : 0);
    return std::stoi(text.substr(lineStart == std::string::npos ? 0 : lineStart + 1));
}

class MenuDemo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        copyGameFolder();
        setenv("NIBLO_VIEWER_LOG", ((folder_.path() / "viewer.log").string()).c_str(), 1);
    }
    void TearDown() override { unsetenv("NIBLO_VIEWER_LOG"); }
    std::string viewerLog() const { return (folder_.path() / "viewer.log").string(); }

    TempFolder folder_;
};

} // namespace

// Idle for the wait, the menu shows the first world's demo as its recording
// plays it; a key ends it and the menu is as it was, the cursor where it stood
// and the key not taken by it; the run's recording, replayed where no demo
// plays, matches frame for frame.
TEST_F(MenuDemo, PlaysTheRecordingWhenIdleAndAKeyGivesTheMenuBackAsItWas)
{
    const std::string keys = tap(20, "Down");
    const std::string player = playerFolderWith("menu-demo-wait = 2\n");
    HeadlessResult during = runHeadless(keys, player + "--attract --ticks 300 --shot 300:during.bmp");
    ASSERT_EQ(during.status, 0) << during.stderrText;
    int shown = lastDemoTick(viewerLog());
    ASSERT_GT(shown, 60) << "the demo played too little of its recording";
    HeadlessResult own
        = replayHeadless("game/data/demo/world1.rec", "--shot " + std::to_string(shown) + ":own.bmp");
    ASSERT_EQ(own.status, 0) << own.stdoutText << own.stderrText;
    EXPECT_EQ(pictureAboveTheLine("during.bmp"), pictureAboveTheLine("own.bmp"))
        << "the demo at its tick " << shown << " is not its recording's picture";

    HeadlessResult after
        = runHeadless(keys + hold(400, 430, "Down"), player + "--attract --ticks 500 --record run.rec");
    ASSERT_EQ(after.status, 0) << after.stderrText;
    EXPECT_EQ(jsonField(after.state, "screen"), "menu");
    EXPECT_NE(after.state.find("\"menu\":{\"selection\":2,"), std::string::npos)
        << "the key that ended the demo moved the cursor: " << after.state;
    HeadlessResult replay = replayHeadless("run.rec");
    EXPECT_EQ(replay.status, 0) << replay.stdoutText << replay.stderrText;
    EXPECT_EQ(jsonField(replay.state, "screen"), "menu");
}

// No demo without --attract (so the runner's traces stay), nor when the player
// turned it off, however long the menu waits.
TEST_F(MenuDemo, NoneUnlessAskedForAndLeftOn)
{
    struct Case {
        const char* settings;
        const char* arguments;
    };
    for (const Case& c : { Case { "menu-demo-wait = 2\n", "" },
             Case { "menu-demo = no\nmenu-demo-wait = 2\n", "--attract" } }) {
        std::remove(viewerLog().c_str());
        HeadlessResult run = runHeadless("", playerFolderWith(c.settings) + c.arguments + " --ticks 400");
        EXPECT_EQ(run.status, 0) << run.stderrText;
        EXPECT_EQ(fileText(viewerLog()), "") << c.settings << c.arguments;
    }
}
