// The ending played in-process on the headless display.
#include <gtest/gtest.h>

#include "display/sheet_file.h"
#include "platform/scan_codes.h"
#include "screens/ending_timeline.h"
#include "screens/sub_screens.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/settings.h"
#include "support/shared_state.h"
#include "support/test_support.h"

namespace
{

class Ending : public SharedStateTest
{
protected:
    void SetUp() override
    {
        SharedStateTest::SetUp();
        game.dataDir = std::string(NIBLO_GAME_DIR) + "/";
        settings.noSleep = 1;
        settings.gameSpeed = GameSpeed::NORMAL;
        mainSheet.fileName = game.dataDir + "Graphic/MAIN.spr";
        loadSheet(mainSheet);
    }

    // Plays the ending with these key events; the retraces it waited for.
    int64_t play(std::vector<KeyEvent> keys)
    {
        HeadlessDisplay display(43200.0, 1 << 30, std::move(keys), {});
        installDisplay(&display);
        playEnding();
        installDisplay(nullptr);
        return display.retraces();
    }
};

} // namespace

TEST_F(Ending, WithoutEscItLastsItsWholeTimeline)
{
    EXPECT_EQ(play({}), 3491);
    settings.gameSpeed = GameSpeed::SLOW;
    EXPECT_EQ(play({}), 2 * 3491) << "two retraces a frame at the slow speed";
}

TEST_F(Ending, EscHeldAtTheStartWaitsForAFreshPressAndTheMainSheetComesBack)
{
    const int32_t mainFrames = mainSheet.lastFrameIndex;
    // Held from before the start until tick 30, pressed again at tick 600.
    int64_t retraces = play({ { 0, scan::ESC, true }, { 30, scan::ESC, false }, { 600, scan::ESC, true },
        { 700, scan::ESC, false } });
    EXPECT_GT(retraces, 500);
    EXPECT_LT(retraces, 620);
    EXPECT_EQ(mainSheet.fileName, game.dataDir + "Graphic/MAIN.spr");
    EXPECT_EQ(mainSheet.lastFrameIndex, mainFrames);
}

TEST(EndingTimeline, RowsFollowEachOtherWithoutGaps)
{
    EXPECT_EQ(ENDING_TIMELINE.front().first, 1);
    for (size_t i = 1; i < ENDING_TIMELINE.size(); ++i)
        EXPECT_EQ(ENDING_TIMELINE[i].first, ENDING_TIMELINE[i - 1].last + 1) << "row " << i;
}
