// The proof that every level is fair: the automatic player clears each stage by
// eating, whatever the clock the game's random numbers start from, within a
// budget of frames. A level it cannot clear is mended, not this test.
#include <cstdio>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>

#include "support/headless_run.h"
#include "support/test_support.h"

namespace
{

struct StageBudget {
    int stage;
    int frames; // about a quarter above the slowest clear seen
};

const StageBudget BUDGETS[]
    = { { 1, 3500 }, { 2, 5000 }, { 3, 4500 }, { 4, 4000 }, { 5, 4600 }, { 6, 3600 } };
const double CLOCKS[] = { 0.0, 777.0, 31415.25 };
// The menu and the stage card before play begins.
constexpr int TICKS_BEFORE_PLAY = 600;

class BotClears : public testing::TestWithParam<StageBudget>
{
};

} // namespace

TEST_P(BotClears, EachStageByEatingFromSeveralClocks)
{
    const StageBudget b = GetParam();
    TempFolder folder;
    copyGameFolder();
    const std::regex line("stage " + std::to_string(b.stage) + ": (cleared|skipped) in ([0-9]+) frames");
    for (double clock : CLOCKS) {
        const HeadlessResult run = runHeadless("",
            "--bot --stage " + std::to_string(b.stage) + " --clock " + std::to_string(clock) + " --ticks "
                + std::to_string(b.frames + TICKS_BEFORE_PLAY));
        ASSERT_EQ(run.status, 0) << run.stderrText;
        std::smatch found;
        ASSERT_TRUE(std::regex_search(run.stdoutText, found, line))
            << "stage " << b.stage << " not over within its budget from clock " << clock << ":\n"
            << run.stdoutText;
        EXPECT_EQ(found[1], "cleared") << "stage " << b.stage << ", clock " << clock;
        EXPECT_LE(std::stoi(found[2]), b.frames) << "stage " << b.stage << ", clock " << clock;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, BotClears, testing::ValuesIn(BUDGETS), [](const testing::TestParamInfo<StageBudget>& info) {
        return "Stage" + std::to_string(info.param.stage);
    });

// Whole games, from the menu to the table: every stage cleared by eating, from
// clocks the stage test does not use (bench/bot_games.sh plays twenty).
TEST(BotClears, WholeGamesFromSeveralClocks)
{
    TempFolder folder;
    copyGameFolder();
    const std::regex cleared("stage ([1-6]): cleared in");
    for (double clock : { 500.0, 7777.0, 43200.0 }) {
        std::remove("game/data/hs.DAT");
        const HeadlessResult run = runHeadless("", "--bot --ticks 40000 --clock " + std::to_string(clock));
        ASSERT_EQ(run.status, 0) << run.stderrText;
        auto found = std::sregex_iterator(run.stdoutText.begin(), run.stdoutText.end(), cleared);
        EXPECT_EQ(std::distance(found, std::sregex_iterator()), 6) << "clock " << clock << ":\n"
                                                                   << run.stdoutText;
    }
}
