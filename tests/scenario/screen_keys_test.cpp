// Each screen's keys, run through the real game: which key acts where, the waits
// for release when a screen opens, and the latches after a sub-screen.
#include <fstream>
#include <gtest/gtest.h>
#include <span>

#include "support/headless_run.h"
#include "support/test_support.h"

namespace
{

// Down taps that glide the cursor from entry `from` to entry `to`, one glide at a
// time, starting at `tick`; each glide takes 25 frames.
std::string downFrom(int tick, int from, int to)
{
    std::string keys;
    for (int entry = from; entry < to; ++entry)
        keys += tap(tick + 30 * (entry - from), "Down");
    return keys;
}

// Into the game at stage 1: Enter in the menu at 10, Enter on the intro at 70.
const std::string IN_GAME = tap(10, "Enter") + tap(70, "Enter");

struct KeyCase {
    const char* what;
    std::string keys;
    int ticks;
    const char* screen; // where the run stands at the end
    const char* end; // "quit" when the program ended, "ticks" at the limit
    const char* selection = nullptr; // the menu's entry at the end, when it matters
    const char* cursorY = nullptr; // and the cursor's y
    int stillFrom = 0; // a wait shows one unchanging picture from this tick to the end
};

// The trace's page fingerprints from a tick on all the same.
bool pictureStill(const std::string& traceFile, int fromTick)
{
    std::ifstream trace(traceFile);
    std::string first;
    int lines = 0;
    for (std::string line; std::getline(trace, line);) {
        if (std::stoi(jsonField(line, "tick")) < fromTick)
            continue;
        std::string page = jsonField(line, "page");
        if (lines++ == 0)
            first = page;
        else if (page != first)
            return false;
    }
    return lines > 1;
}

// Runs each case through the runner and checks where it stands at the end.
void checkCases(std::span<const KeyCase> cases)
{
    for (const KeyCase& c : cases) {
        HeadlessResult run
            = runHeadless(c.keys, "--ticks " + std::to_string(c.ticks) + " --trace trace.jsonl");
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.stderrText;
        EXPECT_EQ(jsonField(run.state, "screen"), c.screen) << c.what;
        EXPECT_EQ(jsonField(run.state, "end"), c.end) << c.what;
        if (c.selection) {
            EXPECT_EQ(jsonField(run.state, "selection"), c.selection) << c.what;
        }
        if (c.cursorY) {
            EXPECT_EQ(jsonField(run.state, "cursorY"), c.cursorY) << c.what;
        }
        if (c.stillFrom) {
            EXPECT_TRUE(pictureStill("trace.jsonl", c.stillFrom)) << c.what;
        }
    }
}

} // namespace

TEST(ScreenKeys, EachScreenActsOnItsOwnKeys)
{
    TempFolder folder;
    copyGameFolder();
    const KeyCase cases[] = {
        // Main menu
        { "Enter on START GAME opens the intro", tap(10, "Enter"), 60, "intro", "ticks" },
        { "Space does nothing in the menu", tap(10, "Space"), 60, "menu", "ticks" },
        { "Down held on QUIT keeps Enter from acting", hold(10, 300, "Down") + tap(200, "Enter"), 260, "menu",
            "ticks" },
        { "once Down is up, Enter on QUIT ends the program", hold(10, 300, "Down") + tap(320, "Enter"), 400,
            "menu", "quit" },
        { "Up held on START GAME keeps Enter from acting", hold(10, 100, "Up") + tap(50, "Enter"), 90, "menu",
            "ticks" },
        { "after a sub-screen a new press acts again",
            downFrom(10, 1, 2) + tap(50, "Enter") + tap(80, "Enter") + downFrom(100, 2, 6)
                + tap(240, "Enter"),
            300, "menu", "quit" },
        // The menu waits for Enter to go up after CREDITS, so Down meanwhile is not seen.
        { "the menu resumes once Enter is up",
            downFrom(10, 1, 5) + tap(150, "Enter") + hold(180, 260, "Enter") + tap(220, "Down"), 270, "menu",
            "ticks", "5" },
        // Two glides leave the cursor a hair past 62; back from OPTIONS it stands on 62.
        { "back from OPTIONS the cursor stands on its entry",
            downFrom(10, 1, 3) + tap(80, "Enter") + downFrom(100, 1, 7) + tap(300, "Enter"), 340, "menu",
            "ticks", "3", "62" },
        // Stage intro
        { "Enter held from the menu does not skip the intro", hold(10, 100, "Enter"), 150, "intro", "ticks" },
        { "Space ends the intro", tap(10, "Enter") + tap(70, "Space"), 100, "game", "ticks" },
        { "Esc and Up do not end the intro", tap(10, "Enter") + tap(70, "Esc") + tap(80, "Up"), 120, "intro",
            "ticks" },
        // The game and its quit prompt
        { "Esc then N plays on", IN_GAME + tap(100, "Esc") + tap(110, "N"), 140, "game", "ticks" },
        { "Esc then Y ends the game", IN_GAME + tap(100, "Esc") + tap(110, "Y"), 140, "menu", "ticks" },
        { "after Esc then Y the menu starts afresh on START GAME",
            IN_GAME + tap(100, "Esc") + tap(110, "Y") + tap(150, "Enter"), 200, "intro", "ticks" },
        // Stage 1's water moves every frame the game runs; the prompt stands still.
        { "the prompt waits for Y or N, not Enter or Space",
            IN_GAME + tap(100, "Esc") + tap(110, "Enter") + tap(120, "Space"), 140, "game", "ticks", nullptr,
            nullptr, 105 },
    };
    checkCases(cases);
}

TEST(ScreenKeys, TheMenusScreensActOnTheirOwnKeys)
{
    TempFolder folder;
    copyGameFolder();
    const KeyCase cases[] = {
        { "Enter held into HIGHSCORES keeps the table open", downFrom(10, 1, 2) + hold(50, 150, "Enter"), 200,
            "highscores", "ticks" },
        { "a fresh Space leaves the table", downFrom(10, 1, 2) + tap(50, "Enter") + tap(100, "Space"), 150,
            "menu", "ticks" },
        { "Space does not leave the instructions", downFrom(10, 1, 4) + tap(110, "Enter") + tap(150, "Space"),
            200, "instructions", "ticks" },
        { "Esc leaves the instructions", downFrom(10, 1, 4) + tap(110, "Enter") + tap(150, "Esc"), 200,
            "menu", "ticks" },
        { "Enter held into CREDITS keeps them open", downFrom(10, 1, 5) + hold(140, 250, "Enter"), 300,
            "credits", "ticks" },
        { "Esc leaves the credits", downFrom(10, 1, 5) + tap(140, "Enter") + tap(180, "Esc"), 220, "menu",
            "ticks" },
        { "Space leaves the credits", downFrom(10, 1, 5) + tap(140, "Enter") + tap(180, "Space"), 220, "menu",
            "ticks" },
    };
    checkCases(cases);
}
