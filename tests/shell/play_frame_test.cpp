// A frame of play is its steps, then its draws: the steps draw nothing, the draws
// change nothing, and a snapshot of the play holds all that the next frames need.
#include <gtest/gtest.h>
#include <random>
#include <set>

#include "platform/digest.h"
#include "platform/scan_codes.h"
#include "shell/play_frame.h"
#include "shell/state_report.h"
#include "stages/stage_loading.h"
#include "state/game_state.h"
#include "state/play_snapshot.h"
#include "support/loaded_stage.h"
#include "support/shared_state.h"

namespace
{

class PlayFrames : public SharedStateTest
{
};

// Arrows held for a few frames at a time, as a restless player holds them.
class RestlessArrows
{
public:
    explicit RestlessArrows(unsigned seed)
        : random_(seed)
    {
    }
    const std::set<int>& next()
    {
        if (--left_ > 0)
            return held_;
        const std::set<int> choices[] = { {}, { scan::LEFT }, { scan::RIGHT }, { scan::LEFT, scan::RIGHT } };
        held_ = choices[random_() % 4];
        left_ = int(random_() % 60) + 1;
        return held_;
    }

private:
    std::mt19937 random_;
    std::set<int> held_;
    int left_ = 0;
};

// One frame as the loop plays it, with these arrows held; the frame's state and
// picture as the runner traces them.
std::string playTracedFrame(LoadedStage& stage, const std::set<int>& held, int64_t frame)
{
    stage.display.setKeySource([&held](int scanCode) { return held.count(scanCode) != 0; });
    playFrame();
    stage.display.waitRetrace();
    return stateFields(frame, 0) + " " + std::to_string(digest64(display().workPage()));
}

} // namespace

TEST_F(PlayFrames, StepsDrawNothingAndDrawsChangeNothing)
{
    for (int stageNumber = 1; stageNumber <= STAGE_COUNT; ++stageNumber) {
        LoadedStage stage(stageNumber, LOAD_ENTER);
        world.hero.lives = 3;
        RestlessArrows arrows { unsigned(stageNumber) };
        for (int n = 0; n < 2000 && game.gameOver == 0; ++n) {
            const std::set<int>& held = arrows.next();
            FrameRecord frame(
                [&held](int scanCode) { return held.count(scanCode) != 0; }, display().randomGenerator());
            display().workPage().fill(77);
            display().copyPage();
            const Page untouched = display().workPage();
            DeathOutcome outcome = stepPlayFrame(frame);
            ASSERT_EQ(display().workPage(), untouched) << "stage " << stageNumber << ", frame " << n;
            ASSERT_EQ(display().visiblePage(), untouched);
            if (outcome == DeathOutcome::RESTART) {
                loadStage(LOAD_RESTART);
                continue;
            }
            const PlaySnapshot stepped = capturePlay(display().randomGenerator());
            drawPlayFrame(frame);
            const Page drawn = display().workPage();
            ASSERT_TRUE(capturePlay(display().randomGenerator()) == stepped) << "stage " << stageNumber;
            drawPlayFrame(frame);
            ASSERT_EQ(display().workPage(), drawn) << "stage " << stageNumber << ", frame " << n;
            ASSERT_TRUE(capturePlay(display().randomGenerator()) == stepped);
            game.gameOver = outcome == DeathOutcome::GAME_OVER ? 1 : 0;
        }
    }
}

// Restored into a game that played on differently (other keys, and then a map
// and random numbers from elsewhere), a snapshot taken mid-stage plays the next
// 600 frames exactly as the game it was taken from did.
TEST_F(PlayFrames, ASnapshotHoldsEverythingTheNextFramesNeed)
{
    for (int stageNumber = 1; stageNumber <= STAGE_COUNT; ++stageNumber) {
        std::vector<std::string> original, restored;
        PlaySnapshot snapshot;
        {
            LoadedStage stage(stageNumber, LOAD_ENTER);
            world.hero.lives = 3;
            RestlessArrows before(1), after(3);
            for (int64_t n = 0; n < 300; ++n)
                playTracedFrame(stage, before.next(), n);
            snapshot = capturePlay(display().randomGenerator());
            for (int64_t n = 0; n < 600 && game.gameOver == 0; ++n)
                original.push_back(playTracedFrame(stage, after.next(), n));
        }
        resetSharedState();
        {
            LoadedStage stage(stageNumber, LOAD_ENTER);
            world.hero.lives = 3;
            RestlessArrows other(2), after(3);
            for (int64_t n = 0; n < 300; ++n)
                playTracedFrame(stage, other.next(), n);
            stageMap = StageMap {};
            display().randomGenerator().seed(1.5);
            restorePlay(snapshot, display().randomGenerator());
            for (int64_t n = 0; n < 600 && game.gameOver == 0; ++n)
                restored.push_back(playTracedFrame(stage, after.next(), n));
        }
        ASSERT_EQ(restored.size(), original.size()) << "stage " << stageNumber;
        for (size_t n = 0; n < original.size(); ++n)
            ASSERT_EQ(restored[n], original[n]) << "stage " << stageNumber << ", frame " << n << " after";
        resetSharedState();
    }
}
