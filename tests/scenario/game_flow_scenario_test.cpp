#include <filesystem>
#include <gtest/gtest.h>

#include "support/headless_run.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace
{

// A key held for one frame at a tick.
std::string tap(int tick, const char* key)
{
    return std::to_string(tick) + " +" + key + "\n" + std::to_string(tick + 1) + " -" + key + "\n";
}

// Down five times, each after the last glide ended: the cursor reaches QUIT.
std::string downToQuit()
{
    std::string keys;
    for (int press = 0; press < 5; ++press)
        keys += tap(10 + 30 * press, "Down");
    return keys;
}

} // namespace

TEST(GameFlow, TheGlideTakes25FramesAndStopsAtQuit)
{
    TempFolder folder;
    copyGameFolder();
    // The fifth glide starts at tick 130; Enter is ignored while it runs.
    HeadlessResult early = runHeadless(downToQuit() + tap(153, "Enter") + tap(200, "Down"), "--ticks 240");
    EXPECT_EQ(jsonField(early.state, "end"), "ticks") << "Enter during the glide is ignored";
    // A sixth Down does not glide past QUIT, so Enter right after it quits.
    HeadlessResult quit = runHeadless(downToQuit() + tap(170, "Down") + tap(175, "Enter"), "--ticks 240");
    EXPECT_EQ(quit.status, 0);
    EXPECT_EQ(jsonField(quit.state, "end"), "quit");
    EXPECT_EQ(jsonField(quit.state, "tick"), "175");
    HeadlessResult atEnd = runHeadless(downToQuit() + tap(154, "Enter"), "--ticks 240");
    EXPECT_EQ(jsonField(atEnd.state, "tick"), "154") << "the glide is over in its 25th frame";
}

TEST(GameFlow, StartGameShowsTheIntroThenTheGameAndEscYReturnsToAFreshMenu)
{
    TempFolder folder;
    copyGameFolder();
    std::string keys = tap(10, "Enter");
    HeadlessResult intro = runHeadless(keys, "--ticks 60");
    EXPECT_EQ(jsonField(intro.state, "screen"), "intro");
    EXPECT_EQ(jsonField(intro.state, "stage"), "1");
    keys += tap(70, "Enter");
    HeadlessResult playing = runHeadless(keys, "--ticks 120");
    EXPECT_EQ(jsonField(playing.state, "screen"), "game");
    EXPECT_EQ(jsonField(playing.state, "foodTotal"), "37");
    EXPECT_EQ(jsonField(playing.state, "lives"), "3");
    // Esc, then N resumes; Esc, then Y returns to the menu with START GAME chosen.
    keys += tap(130, "Esc") + tap(140, "N") + tap(160, "Esc") + tap(170, "Y");
    HeadlessResult back = runHeadless(keys, "--ticks 200");
    EXPECT_EQ(jsonField(back.state, "screen"), "menu");
    keys += tap(210, "Enter");
    HeadlessResult again = runHeadless(keys, "--ticks 240");
    EXPECT_EQ(jsonField(again.state, "screen"), "intro") << "the cursor was back on START GAME";
}

TEST(GameFlow, ScreenshotsInTheMenuAndTheGameShareTheirNumbers)
{
    TempFolder folder;
    copyGameFolder();
    std::string keys = tap(5, "S") + tap(10, "Enter") + tap(70, "Enter") + tap(100, "S");
    HeadlessResult run = runHeadless(keys, "--ticks 130");
    EXPECT_EQ(jsonField(run.state, "screen"), "game");
    EXPECT_EQ(fs::file_size("game/screenshot1.bmp"), 65078u);
    EXPECT_EQ(fs::file_size("game/screenshot2.bmp"), 65078u);
    EXPECT_EQ(jsonField(run.state, "screenshotNumber"), "3");
}

TEST(GameFlow, EachStageCanBeEnteredWithItsOwnStart)
{
    TempFolder folder;
    copyGameFolder();
    const char* scroll[] = { "42", "90", "-29", "89", "90", "42" };
    for (int stage = 1; stage <= 6; ++stage) {
        HeadlessResult run
            = runHeadless(tap(10, "Enter") + tap(70, "Enter"), "--ticks 90 --stage " + std::to_string(stage));
        EXPECT_EQ(jsonField(run.state, "screen"), "game") << "stage " << stage;
        EXPECT_EQ(jsonField(run.state, "stage"), std::to_string(stage));
        EXPECT_EQ(jsonField(run.state, "scrollY"), scroll[stage - 1]) << "stage " << stage;
    }
}

TEST(GameFlow, AChangedLevelFileStopsTheGameWhenItsStageIsEntered)
{
    TempFolder folder;
    copyGameFolder();
    std::string map = "game/data/level2map.dat";
    std::vector<uint8_t> bytes = fileBytes(map);
    std::string text(bytes.begin(), bytes.end());
    text.replace(text.find(" 1,"), 3, " 2,");
    writeFile(map, text);
    HeadlessResult first = runHeadless(tap(10, "Enter") + tap(70, "Enter"), "--ticks 90");
    EXPECT_EQ(jsonField(first.state, "screen"), "game") << "stage 1 is untouched and plays";
    // Enter still held from the menu does not dismiss the message; a new press does.
    std::string keys = "10 +Enter\n100 -Enter\n";
    HeadlessResult held = runHeadless(keys, "--ticks 150 --stage 2");
    EXPECT_EQ(jsonField(held.state, "screen"), "tamper");
    EXPECT_EQ(jsonField(held.state, "end"), "ticks");
    HeadlessResult dismissed = runHeadless(keys + tap(120, "Enter"), "--ticks 300 --stage 2");
    EXPECT_EQ(dismissed.status, 0);
    EXPECT_EQ(jsonField(dismissed.state, "end"), "quit");
    EXPECT_EQ(jsonField(dismissed.state, "screen"), "tamper");
}
