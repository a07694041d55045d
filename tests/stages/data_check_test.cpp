/*
 * Runs the stage data check on stage 2 with made-up file results and sees whether it lets the
 * stage go on. A table of cases feeds the helper, which puts a scripted display in place and turns
 * the check's two endings, a plain return or a ProgramExit, into true or false.
 */
#include <gtest/gtest.h>

#include "platform/program_exit.h"
#include "stages/data_check.h"
#include "support/shared_state.h"
#include "support/test_support.h"

namespace
{

class DataCheck : public SharedStateTest
{
};

// Whether the check let the stage go on, or showed its message until a key
// ended the program.
bool passes(const StageFileRead& map, const StageFileRead& pickups)
{
    // Enter goes down and comes up again, so the wait for a key ends by itself on the failing
    // cases.
    std::vector<KeyEvent> enter { { 5, scan::ENTER, true }, { 6, scan::ENTER, false } };
    HeadlessDisplay headless(0.0, 100, enter, {});
    installDisplay(&headless);
    try {
        checkStageData(*stageInfo(2), map, pickups);
        return true;
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.status, 0);
        return false;
    }
}

} // namespace

TEST_F(DataCheck, BothFiguresMustMatchAndNeitherFileBeRefused)
{
    const int32_t sum = stageInfo(2)->expectedMapSum, food = stageInfo(2)->expectedFoodCount;
    struct Case {
        const char* what;
        StageFileRead map, pickups;
        bool passes;
    };
    // Each failing row but the last spoils one thing, so a miss names its cause. Swapped figures
    // show that each is held against its own expected value.
    const Case cases[] = {
        { "both figures as shipped", { sum, false }, { food, false }, true },
        { "one food more", { sum, false }, { food + 1, false }, false },
        { "a tile changed", { sum + 1, false }, { food, false }, false },
        { "a map file refused", { sum, true }, { food, false }, false },
        { "a pickup file refused", { sum, false }, { food, true }, false },
        { "figures swapped", { food, false }, { sum, false }, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(passes(c.map, c.pickups), c.passes) << c.what;
}
