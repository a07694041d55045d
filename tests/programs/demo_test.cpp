#include <gtest/gtest.h>
#include <string>

#include "support/headless_run.h"
#include "support/test_support.h"

// The demos are made by the build on the data it has just built; each must
// replay on that data, last about a minute and stay in play in its own world.
TEST(Demos, EachWorldsDemoReplaysAMinuteOfPlayInItsWorld)
{
    TempFolder folder;
    copyGameFolder();
    for (int world = 1; world <= 3; ++world) {
        std::string file = "world" + std::to_string(world) + ".rec";
        HeadlessResult replay = replayHeadless("game/data/demo/" + file);
        EXPECT_EQ(replay.status, 0) << file << ": " << replay.stdoutText << replay.stderrText;
        const std::string matched = "replay matched: ";
        ASSERT_EQ(replay.stdoutText.rfind(matched, 0), 0u) << file << ": " << replay.stdoutText;
        EXPECT_GE(std::stoi(replay.stdoutText.substr(matched.size())), 3500) << file;
        int stage = std::stoi(jsonField(replay.state, "stage"));
        EXPECT_TRUE(stage == world * 2 - 1 || stage == world * 2) << file << " ends in stage " << stage;
        EXPECT_EQ(jsonField(replay.state, "screen"), "game") << file;
    }
}
