/*
 * Runs the program headless from start to end and checks what it leaves behind: numbered
 * screenshots, the settings in force, and the exit status and message when its input is bad. Each
 * test makes a TempFolder, copies the game folder, runs a key script and then reads files under
 * game/ or fields of the final state. The exit status is checked before the rest, since the other
 * results mean little after a failed run.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "support/headless_run.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

TEST(StartupScenario, ScreenshotsAreNumberedAndQuitEndsTheProgram)
{
    TempFolder folder;
    copyGameFolder();
    std::string keys = "10 +S\n12 -S\n30 +S\n32 -S\n";
    // Five Downs take the cursor from START GAME to QUIT, 30 frames apart so that each 25-frame
    // glide ends before the next press. The last, at 60 + 30 * 4 = 180, is done well before Enter
    // at 250.
    for (int press = 0; press < 5; ++press)
        keys += std::to_string(60 + 30 * press) + " +Down\n" + std::to_string(61 + 30 * press) + " -Down\n";
    // With no tick limit given, the run has to end through QUIT.
    HeadlessResult run = runHeadless(keys + "250 +Enter\n", "");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(fs::file_size("game/screenshot1.bmp"), 65078u);
    EXPECT_EQ(fs::file_size("game/screenshot2.bmp"), 65078u);
    EXPECT_FALSE(fs::exists("game/screenshot3.bmp"));
    EXPECT_EQ(jsonField(run.state, "end"), "quit");
    EXPECT_EQ(jsonField(run.state, "tick"), "250") << "QUIT is chosen on the frame Enter goes down";
    // The state holds the next number to use, so two screenshots leave 3.
    EXPECT_EQ(jsonField(run.state, "screenshotNumber"), "3");
    EXPECT_EQ(fileBytes("game/screenshot1.bmp").size(), 65078u);
}

TEST(StartupScenario, ScreenshotsGoOnPastThoseOfEarlierRuns)
{
    TempFolder folder;
    copyGameFolder();
    writeFile("game/screenshot1.bmp", std::string("kept"));
    // The odd case and the gap at 2 matter: numbering goes on from the highest number found,
    // whatever the name's case, so the new file is 4.
    writeFile("game/Screenshot3.BMP", std::string("kept too"));
    HeadlessResult run = runHeadless("10 +S\n12 -S\n", "--ticks 30");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(fileText("game/screenshot1.bmp"), "kept");
    EXPECT_EQ(fileText("game/Screenshot3.BMP"), "kept too");
    EXPECT_EQ(fs::file_size("game/screenshot4.bmp"), 65078u);
    EXPECT_EQ(jsonField(run.state, "screenshotNumber"), "5");
}

TEST(StartupScenario, HoldingSTakesOneScreenshot)
{
    TempFolder folder;
    copyGameFolder();
    // S stays down for 195 frames, and the run goes on past its release.
    HeadlessResult run = runHeadless("5 +S\n200 -S\n", "--ticks 300");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(fs::exists("game/screenshot1.bmp"));
    EXPECT_FALSE(fs::exists("game/screenshot2.bmp"));
    EXPECT_EQ(jsonField(run.state, "end"), "ticks");
    EXPECT_EQ(jsonField(run.state, "tick"), "300");
}

TEST(StartupScenario, StartUpReadsTheSettingsAndSetsTheDefaults)
{
    TempFolder folder;
    copyGameFolder();
    // The 9 turns up in none of the values checked below; speed and volume are expected at 1 and
    // 3.
    writeFile("game/data/setup.dat", std::string("1\n9\n1\n"));
    HeadlessResult run = runHeadless("", "--ticks 10 --shot 3:shot.bmp");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(jsonField(run.state, "screenFlags"), "1");
    EXPECT_EQ(jsonField(run.state, "screenOpenedWith"), "1")
        << "the settings are read before the screen opens";
    EXPECT_EQ(jsonField(run.state, "noSleep"), "1");
    EXPECT_EQ(jsonField(run.state, "paletteFile"), "NORMAL.PAL");
    EXPECT_EQ(jsonField(run.state, "gameSpeed"), "1");
    EXPECT_EQ(jsonField(run.state, "volume"), "3");
    // The --shot picture does not use up a screenshot number.
    EXPECT_EQ(jsonField(run.state, "screenshotNumber"), "1");
    EXPECT_EQ(fs::file_size("shot.bmp"), 65078u) << "--shot files are relative to where the runner started";
}

TEST(StartupScenario, BadArgumentsAndScriptLinesEndWithStatusTwo)
{
    TempFolder folder;
    copyGameFolder();
    struct Case {
        const char* keys;
        const char* arguments;
        const char* mentions;
    };
    const Case cases[] = {
        { "10 +Jump\n", "", "line 1" },
        { "", "--ticks many", "--ticks" },
        { "", "--shot 12", "--shot" },
        { "", "--frobnicate 1", "--frobnicate" },
        { "", "--data /no/such/folder", "--data" },
        { "", "--trace /no/such/folder/trace.jsonl", "--trace" },
    };
    // Every case has a single fault, so the text sought in stderr must come from that one.
    for (const Case& c : cases) {
        HeadlessResult run = runHeadless(c.keys, c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.stderrText.find(c.mentions), std::string::npos) << run.stderrText;
    }
}
