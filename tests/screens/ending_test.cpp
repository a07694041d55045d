// The ending played in-process on the headless display.
#include <gtest/gtest.h>

#include "display/font.h"
#include "display/sheet_file.h"
#include "platform/scan_codes.h"
#include "screens/ending_steps.h"
#include "screens/ending_timeline.h"
#include "screens/sub_screens.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/settings.h"
#include "support/screen_pixels.h"
#include "support/screen_run.h"
#include "support/shared_state.h"
#include "support/test_support.h"

namespace
{

class Ending : public SharedStateTest
{
protected:
    // The base set-up runs first, and the data folder is set before the sheet's file name is built
    // from it.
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
        // The display is a local installed by pointer, so it has to be taken out again before this
        // function returns.
        installDisplay(&display);
        playEnding();
        installDisplay(nullptr);
        return display.retraces();
    }
};

} // namespace

TEST_F(Ending, WithoutEscItLastsItsWholeTimeline)
{
    // A frame count, not the last timer value: 70 frames advance the timer by two, so 3491 frames
    // bring it to 3561.
    EXPECT_EQ(play({}), 3491);
    settings.gameSpeed = GameSpeed::SLOW;
    EXPECT_EQ(play({}), 2 * 3491) << "two retraces a frame at the slow speed";
}

TEST_F(Ending, EscHeldAtTheStartWaitsForAFreshPressAndTheMainSheetComesBack)
{
    // Noted before the ending runs, so that the checks below cover the loaded sheet as well as its
    // file name.
    const int32_t mainFrames = mainSheet.lastFrameIndex;
    // Held from before the start until tick 30, pressed again at tick 600.
    int64_t retraces = play({ { 0, scan::ESC, true }, { 30, scan::ESC, false }, { 600, scan::ESC, true },
        { 700, scan::ESC, false } });
    // Ending on the held key would stop the run far below 500, and missing the second press would
    // let it go on to 3491.
    EXPECT_GT(retraces, 500);
    EXPECT_LT(retraces, 620);
    EXPECT_EQ(mainSheet.fileName, game.dataDir + "Graphic/MAIN.spr");
    EXPECT_EQ(mainSheet.lastFrameIndex, mainFrames);
}

TEST(EndingTimeline, RowsFollowEachOtherWithoutGaps)
{
    EXPECT_EQ(ENDING_TIMELINE.front().first, 1);
    // Each row is compared with the one before it, so the loop starts at 1. An overlap fails just
    // as a gap does.
    for (size_t i = 1; i < ENDING_TIMELINE.size(); ++i)
        EXPECT_EQ(ENDING_TIMELINE[i].first, ENDING_TIMELINE[i - 1].last + 1) << "row " << i;
}

namespace
{

// Both timer bounds are inclusive. The lines run from top to bottom, and an empty string stands
// for a line that shows nothing.
struct Caption {
    int32_t first, last;
    const char* lines[3];
};
const Caption CAPTIONS[] = {
    { 210, 479, { "CONGRATULATIONS!", "YOU HAVE FINISHED THE GAME.", "" } },
    { 520, 559, { "", "RIGHT.", "" } },
    { 660, 999, { "DUE THE LIMITED PRODUCTION", "BUDGET WE WERE UNABLE TO PROVIDE", "A BETTER ENDING." } },
    { 1000, 1340,
        { "BUT WE KNOW WHAT YOU REALLY", "WANT AND HAVE BEEN WAITING FOR", "DURING THE ENTIRE GAME." } },
    { 1400, 1549, { "", "HARD-CORE NUDITY!", "" } },
    { 1610, 1919, { "SO I'M GOING TO TAKE MY BELT OFF.", "YES, ON THIS VERY PLACE.", "" } },
    { 2300, 2419, { "", "THERE. LAVISH IN MY NUDITY!", "" } },
    { 2501, 2719, { "", "AND THE LAST MESSAGE WOULD BE...", "" } },
    { 2720, 3039,
        { "UPON FINISHING THIS GAME YOU", "HAVE JUST KISSED MY ASS.",
            "AND YES, I CAME UP WITH THAT JOKE." } },
    { 3139, 3299, { "", "BYE NOW.", "" } },
};
// Timer ranges, both ends inclusive, in which the figure must hold frame 5. They lie where no
// caption shows: 480 to 519, for example, fills the pause between the first caption and the
// second.
const std::pair<int32_t, int32_t> STANDING[]
    = { { 180, 209 }, { 480, 519 }, { 560, 659 }, { 1341, 1399 }, { 1550, 1609 }, { 1920, 2059 } };
// The same kind of ranges for frame 17, again between captions.
const std::pair<int32_t, int32_t> ARMS_CROSSED[] = { { 2420, 2500 }, { 3040, 3138 } };

} // namespace

// Frame by frame through the whole timeline: each caption only within its row
// and exactly as written, the figure's frames and place, and the belt.
TEST_F(Ending, EveryFrameShowsItsRowsCaptionsFigureAndBelt)
{
    auto within = [](const auto& ranges, int32_t t) {
        for (const auto& r : ranges)
            if (t >= r.first && t <= r.second)
                return true;
        return false;
    };
    EndingState s;
    // Zero in beltFrom means that frame 12 has not been seen yet; real values start at 2060.
    int32_t frames = 0, beltFrom = 0, lastBeltFrame = 0;
    float standingX = 0;
    // The timer is tested before the step, so the step that takes it past the limit is still
    // counted and its frame checked.
    while (s.endTimer <= ENDING_LAST_TIMER) {
        stepEnding(s);
        ++frames;
        const int32_t t = s.endTimer;
        // Null between captions, where all three lines must then be empty. A null line in the
        // state counts as empty too.
        const Caption* expected = nullptr;
        for (const Caption& c : CAPTIONS)
            if (t >= c.first && t <= c.last)
                expected = &c;
        for (size_t i = 0; i < 3; ++i)
            ASSERT_STREQ(s.lines[i] ? s.lines[i] : "", expected ? expected->lines[i] : "") << "frame " << t;
        // Outside both tables the expected frame is the figure's own, so the check binds only
        // within the listed ranges.
        const int32_t figure = within(STANDING, t) ? 5 : within(ARMS_CROSSED, t) ? 17 : s.figureFrame;
        ASSERT_EQ(s.figureFrame, figure) << "frame " << t;
        // The last timer value before the standing range that starts at 180, so this is where the
        // walk has brought the figure: 179 * 0.8 = 143.2.
        if (t == 179)
            standingX = s.figureX;
        // The rows between the standing range that ends at 2059 and the caption at 2300. The last
        // frame is overwritten each time, while beltFrom keeps the first timer that showed 12.
        if (t >= 2060 && t <= 2299) {
            lastBeltFrame = s.figureFrame;
            if (s.figureFrame == 12 && beltFrom == 0)
                beltFrom = t;
        }
        // The belt must appear exactly at 2300 and stay to the end; the first wrong frame ends the
        // test.
        if (beltShown(s) != (t >= 2300))
            FAIL() << "the belt at frame " << t;
    }
    EXPECT_EQ(frames, 3491);
    EXPECT_NEAR(standingX, 143.2f, 0.01f) << "179 steps of 0.8";
    EXPECT_EQ(lastBeltFrame, 12) << "the belt sequence stops at 12";
    // Seven changes of 18 timer steps make 126, and the tolerance is one such cycle either way.
    EXPECT_NEAR(beltFrom, 2060 + 126, 18) << "seven slow-tick cycles from 5 to 12";
    EXPECT_EQ(s.propX, standingX) << "the belt lies where the figure stood";
    EXPECT_GT(s.figureX, 320.0f) << "the figure has walked off the screen";
}

namespace
{

class EndingScreen : public ScreenTest
{
};

} // namespace

// Each caption line centred in its row, the three-line ones and the last one
// included. Frame n shows the timer n up to the row of double steps, n + 70 after.
TEST_F(EndingScreen, CaptionsStandCentredInTheirThreeRows)
{
    // The frame is counted from the start of the run, and a null line is not checked.
    struct Case {
        int64_t frame;
        const char* lines[3];
    };
    // Timer 2800 comes after the double steps, so it is on screen at frame 2730, and 3200 at frame
    // 3130.
    const Case cases[] = {
        { 300, { "CONGRATULATIONS!", "YOU HAVE FINISHED THE GAME.", nullptr } },
        { 800, { "DUE THE LIMITED PRODUCTION", "BUDGET WE WERE UNABLE TO PROVIDE", "A BETTER ENDING." } },
        { 2800 - 70,
            { "UPON FINISHING THIS GAME YOU", "HAVE JUST KISSED MY ASS.",
                "AND YES, I CAME UP WITH THAT JOKE." } },
        { 3200 - 70, { nullptr, "BYE NOW.", nullptr } },
    };
    std::set<int64_t> keep;
    for (const Case& c : cases)
        keep.insert(c.frame);
    // The limit of 4000 lies above the ending's 3491 frames, so it has to return by itself.
    run(playEnding, 4000, keep);
    EXPECT_TRUE(returned);
    for (const Case& c : cases)
        for (int i = 0; i < 3; ++i)
            if (c.lines[i]) {
                // The three lines stand at heights 135, 145 and 155, whether or not the others are
                // filled.
                EXPECT_TRUE(textShown(shown[c.frame].page, CENTRE_X, 135 + 10 * i, c.lines[i]))
                    << "frame " << c.frame << ": " << c.lines[i];
            }
}
