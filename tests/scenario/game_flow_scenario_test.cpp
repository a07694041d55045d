#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/image_layout.h"
#include "support/headless_run.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace
{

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
    EXPECT_EQ(jsonField(playing.state, "foodTotal"), "20");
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
    HeadlessResult held = runHeadless(keys, "--ticks 150 --stage 2 --shot 140:tamper.bmp");
    EXPECT_EQ(jsonField(held.state, "screen"), "tamper");
    EXPECT_EQ(jsonField(held.state, "end"), "ticks");
    // The message fills text rows 1 to 5 and 7 of the built-in font, row 6 empty.
    std::vector<uint8_t> shot = fileBytes("tamper.bmp");
    ASSERT_EQ(shot.size(), SCREEN_BMP_SIZE);
    for (int row = 1; row <= 9; ++row) {
        int lit = 0;
        for (int y = (row - 1) * 8; y < row * 8; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x)
                lit += shot[SCREEN_BMP_PIXEL_OFFSET + size_t((SCREEN_HEIGHT - 1 - y) * SCREEN_WIDTH + x)]
                    != 0;
        EXPECT_EQ(lit > 0, row <= 5 || row == 7) << "text row " << row;
    }
    // Dismissed by a new press; the program ends once the key is up again.
    HeadlessResult dismissed = runHeadless(keys + hold(120, 140, "Esc"), "--ticks 300 --stage 2");
    EXPECT_EQ(dismissed.status, 0);
    EXPECT_EQ(jsonField(dismissed.state, "end"), "quit");
    EXPECT_EQ(jsonField(dismissed.state, "screen"), "tamper");
    EXPECT_EQ(jsonField(dismissed.state, "tick"), "140");
}

// The rate on the status line: counted over whole seconds of the clock, the first
// measurement in the game's first frame, since none was taken before.
TEST(GameFlow, TheRateShownIsOneAtFirstThenTheFramesOfASecond)
{
    TempFolder folder;
    copyGameFolder();
    const double start = 43200.605; // keeps every measurement clear of a tick's edge
    HeadlessResult run = runHeadless(
        tap(10, "Enter") + tap(70, "Enter"), "--ticks 400 --clock 43200.605 --trace trace.jsonl");
    ASSERT_EQ(run.status, 0);
    std::vector<std::pair<int, int>> shown; // tick, fps, in the game
    std::ifstream trace("trace.jsonl");
    for (std::string line; std::getline(trace, line);)
        if (jsonField(line, "screen") == "game")
            shown.push_back({ std::stoi(jsonField(line, "tick")), std::stoi(jsonField(line, "fps")) });
    ASSERT_GT(shown.size(), 200u);
    // A frame shown at tick t was measured 2 ms into the frame after tick t - 1.
    auto clockOf = [&](int tick) { return start + (tick - 1) / 60.0 + 0.002; };
    int first = shown.front().first;
    EXPECT_EQ(shown.front().second, 1) << "the first frame measures at once";
    double lastSecond = std::nearbyint(clockOf(first));
    int next = first + 1;
    while (clockOf(next) <= lastSecond + 1)
        ++next;
    for (auto [tick, fps] : shown) {
        if (tick < next)
            ASSERT_EQ(fps, 1) << "tick " << tick;
        else if (tick < next + 60)
            ASSERT_EQ(fps, next - first) << "tick " << tick << ": the frames since the first";
        else
            ASSERT_EQ(fps, 60) << "tick " << tick;
    }
}
