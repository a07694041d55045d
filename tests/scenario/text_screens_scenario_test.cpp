// The options and the instructions through the real runner.
#include <gtest/gtest.h>

#include "support/headless_run.h"
#include "support/test_support.h"

namespace
{

// The presses fall 30 ticks apart from the given tick: downTaps(180, 5) taps at 180, 210, 240, 270
// and 300. The next key in a script has to come after the last of them.
std::string downTaps(int tick, int count)
{
    std::string keys;
    for (int i = 0; i < count; ++i)
        keys += tap(tick + 30 * i, "Down");
    return keys;
}

// Plays the whole key script in a run of its own and reads the page from the last trace line, so
// ticks must leave time for the final key to act.
std::string lastPage(const std::string& keys, int ticks)
{
    HeadlessResult run = runHeadless(keys, "--ticks " + std::to_string(ticks) + " --trace trace.jsonl");
    EXPECT_EQ(jsonField(run.state, "screen"), "instructions");
    std::vector<std::string> lines = traceLines("trace.jsonl");
    return lines.empty() ? "" : jsonField(lines.back(), "page");
}

} // namespace

// GAME SPEED, then PALETTE, then back to the menu and in again.
TEST(TextScreens, OptionsShowANewPaletteAtOnceAndKeepTheirValues)
{
    TempFolder folder;
    copyGameFolder();
    // Enter at 80 opens the options, 100 changes the speed and 160 the palette. Five Downs lead to
    // the way out at 340, and Enter at 370 opens the options again.
    const std::string keys = downTaps(10, 2) + tap(80, "Enter") + tap(100, "Enter") + downTaps(120, 1)
        + tap(160, "Enter") + downTaps(180, 5) + tap(340, "Enter") + tap(370, "Enter");
    HeadlessResult run = runHeadless(keys, "--ticks 420 --trace trace.jsonl");
    EXPECT_EQ(jsonField(run.state, "screen"), "options");
    EXPECT_EQ(jsonField(run.state, "gameSpeed"), "2");
    EXPECT_EQ(jsonField(run.state, "paletteFile"), "BRIGHT.PAL");
    std::vector<std::string> lines = traceLines("trace.jsonl");
    ASSERT_FALSE(lines.empty());
    const std::string normal = jsonField(lines.front(), "palette");
    int changedAt = -1;
    bool menuSeen = false;
    for (const std::string& line : lines) {
        int tick = std::stoi(jsonField(line, "tick"));
        // Only the first change sets the tick. From that line on every line must differ from the
        // starting palette, so a palette that fell back on leaving the options would fail here.
        if (changedAt < 0 && jsonField(line, "palette") != normal)
            changedAt = tick;
        if (changedAt >= 0) {
            EXPECT_NE(jsonField(line, "palette"), normal) << "tick " << tick;
            menuSeen = menuSeen || jsonField(line, "screen") == "menu";
        }
    }
    EXPECT_EQ(changedAt, 161) << "the frame that saw Enter at 160 shows the new colours";
    EXPECT_TRUE(menuSeen) << "the menu kept the new palette";
}

TEST(TextScreens, InstructionsTurnOnePagePerPress)
{
    TempFolder folder;
    copyGameFolder();
    const std::string open = downTaps(10, 3) + tap(110, "Enter");
    const std::string first = lastPage(open, 130);
    const std::string second = lastPage(open + tap(140, "Right"), 180);
    EXPECT_NE(second, first);
    EXPECT_EQ(lastPage(open + hold(140, 200, "Right"), 220), second) << "held, it turns one page";
    // The second string holds only presses seven and eight, at ticks 200 and 210, and is played
    // after the first six. If six did not reach the last page, these two would turn further and
    // the comparison would fail.
    std::string six, eight;
    for (int i = 0; i < 8; ++i)
        (i < 6 ? six : eight) += tap(140 + 10 * i, "Right");
    const std::string last = lastPage(open + six, 240);
    EXPECT_EQ(lastPage(open + six + eight, 240), last) << "Right on the last page stays";
    EXPECT_EQ(lastPage(open + six + tap(220, "Left") + tap(230, "Right"), 260), last);
    EXPECT_EQ(lastPage(open + tap(140, "Left"), 180), first) << "Left on the first page stays";
}
