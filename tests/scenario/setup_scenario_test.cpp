// The setup screen through the runner: opened over the menu and over play, a help
// changed and kept, and the screen beneath going on where it stood.
#include <gtest/gtest.h>

#include "support/headless_run.h"
#include "support/test_support.h"

namespace
{

// F1 has no name in key scripts: its scan code.
std::string setupKey(int tick)
{
    return std::to_string(tick) + " +59\n" + std::to_string(tick + 1) + " -59\n";
}

// The trace's fields that say where the game stood, without its clock.
std::string standing(const std::string& line)
{
    std::string fields;
    for (const char* name :
        { "screen", "stage", "lives", "score", "foodEaten", "scrollY", "page", "palette" })
        fields += std::string(name) + "=" + jsonField(line, name) + " ";
    return fields
        + line.substr(line.find("\"hero\""), line.find('}', line.find("\"hero\"")) - line.find("\"hero\""));
}

} // namespace

TEST(Setup, OverTheMenuAHelpChangedIsKeptAndTheMenuComesBackAsItWas)
{
    TempFolder folder;
    copyGameFolder();
    // Enter on the first row (pod markers), then Esc; the menu's Enter never acts.
    const std::string keys = setupKey(30) + tap(50, "Enter") + tap(70, "Esc");
    HeadlessResult run = runHeadless(keys, "--ticks 100 --trace trace.jsonl" + playerFolderWith(""));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    std::vector<std::string> lines = traceLines("trace.jsonl");
    ASSERT_GT(lines.size(), 90u);
    EXPECT_EQ(jsonField(lines[29], "screen"), "menu");
    EXPECT_EQ(jsonField(lines[31], "screen"), "setup");
    EXPECT_EQ(jsonField(lines.back(), "screen"), "menu") << "Esc closes setup and opens nothing beneath";
    std::string ini = fileText("player/niblo.ini");
    EXPECT_NE(ini.find("\npod-markers = yes\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("# key.left = "), std::string::npos)
        << "the rest of the file as --write-settings writes it";
}

TEST(Setup, AClickOnARowActsAsEnterAndNoOtherClickDoes)
{
    TempFolder folder;
    copyGameFolder();
    // Rows are 9 pixels apart from y 24: 2 is remembered taps, 15 closes. The
    // menu's click still waits when setup opens; the help line is no row.
    auto clickRow = [](int tick, int row) {
        return std::to_string(tick) + " click 100 " + std::to_string(24 + 9 * row + 4) + "\n";
    };
    const std::string keys
        = "5 click 100 44\n" + setupKey(30) + "50 click 100 172\n" + clickRow(60, 2) + clickRow(80, 15);
    HeadlessResult run = runHeadless(keys, "--ticks 100 --trace trace.jsonl" + playerFolderWith(""));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    std::vector<std::string> lines = traceLines("trace.jsonl");
    ASSERT_GT(lines.size(), 90u);
    EXPECT_EQ(jsonField(lines[78], "screen"), "setup");
    EXPECT_EQ(jsonField(lines[82], "screen"), "menu") << "the close row's click closed it";
    std::string ini = fileText("player/niblo.ini");
    for (const char* line : { "\npod-markers = no\n", "\nrate-counter = yes\n", "\nremember-taps = yes\n" })
        EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
}

TEST(Setup, OverPlayTheGameStandsStillAndGoesOnWhereItStood)
{
    TempFolder folder;
    copyGameFolder();
    // The hero walks by itself: no key is needed for play to move.
    const std::string into = tap(10, "Enter") + tap(70, "Enter");
    HeadlessResult plain = runHeadless(into, "--ticks 200 --trace plain.jsonl" + playerFolderWith(""));
    ASSERT_EQ(plain.status, 0) << plain.stderrText;
    const std::string paused = into + setupKey(120) + tap(150, "Esc");
    HeadlessResult run = runHeadless(paused, "--ticks 240 --trace paused.jsonl" + playerFolderWith(""));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    std::vector<std::string> before = traceLines("plain.jsonl"), after = traceLines("paused.jsonl");
    size_t opened = 0, closed = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        bool setup = jsonField(after[i], "screen") == "setup";
        if (setup && opened == 0)
            opened = i;
        if (!setup && opened != 0 && closed == 0)
            closed = i;
    }
    ASSERT_GT(opened, 0u);
    ASSERT_GT(closed, opened);
    EXPECT_EQ(standing(after[opened - 1]), standing(before[opened - 1]));
    // The frames after setup are the frames play would have shown next.
    const size_t gone = closed - opened;
    for (size_t i = closed; i < closed + 20 && i < after.size(); ++i)
        EXPECT_EQ(standing(after[i]), standing(before[i - gone])) << i;
}

// Setup shows this machine's folder and keys, and waits for a pressed key: a
// game recorded with setup open, a key given in its key panel, replays all the
// same from another folder.
TEST(Setup, AGameThatGaveAKeyInSetupReplays)
{
    TempFolder folder;
    copyGameFolder();
    // Setup over the menu, down to KEYS, Enter; Enter on UP, S pressed for it;
    // Esc twice, then a game started.
    std::string keys = setupKey(30);
    for (int i = 0; i < 11; ++i)
        keys += tap(40 + 4 * i, "Down");
    keys += tap(90, "Enter") + tap(100, "Enter") + tap(130, "S") + tap(150, "Esc") + tap(160, "Esc")
        + tap(230, "Enter") + tap(300, "Enter");
    HeadlessResult run = runHeadless(
        keys, "--ticks 400 --trace trace.jsonl --record game.rec --shot 120:keys.bmp" + playerFolderWith(""));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    std::vector<std::string> lines = traceLines("trace.jsonl");
    ASSERT_EQ(jsonField(lines[140], "screen"), "setup");
    EXPECT_EQ(jsonField(lines.back(), "screen"), "game");
    HeadlessResult replay = replayHeadless("game.rec");
    EXPECT_EQ(replay.status, 0) << replay.stdoutText << replay.stderrText;
}

// The practice row steps from off through the stages reached and back to off,
// Left the other way, and is kept in niblo.ini.
TEST(Setup, PracticeStepsThroughTheStagesReached)
{
    TempFolder folder;
    copyGameFolder();
    std::string toRow = setupKey(30);
    for (int row = 0; row < 5; ++row)
        toRow += tap(40 + 4 * row, "Down");
    struct Case {
        std::vector<const char*> steps;
        const char* kept;
    };
    const Case cases[] = {
        { { "Right", "Right" }, "\npractice = 2\n" },
        { { "Right", "Right", "Right" }, "\npractice = no\n" },
        { { "Left" }, "\npractice = 2\n" },
        { { "Enter", "Left", "Left" }, "\npractice = 2\n" },
    };
    for (const Case& c : cases) {
        std::string keys = toRow;
        for (size_t i = 0; i < c.steps.size(); ++i)
            keys += tap(70 + 4 * int(i), c.steps[i]);
        HeadlessResult run
            = runHeadless(keys + tap(100, "Esc"), "--ticks 120" + playerFolderWith("reached = 2\n"));
        ASSERT_EQ(run.status, 0) << run.stderrText;
        std::string ini = fileText("player/niblo.ini");
        EXPECT_NE(ini.find(c.kept), std::string::npos) << c.steps.size() << " steps:\n" << ini;
    }
}
