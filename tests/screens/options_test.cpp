#include <gtest/gtest.h>

#include "platform/scan_codes.h"
#include "screens/options.h"
#include "screens/sub_screens.h"
#include "state/settings.h"
#include "support/screen_pixels.h"
#include "support/screen_run.h"
#include "support/shared_state.h"
#include "support/test_support.h"

class Options : public SharedStateTest
{
};

TEST_F(Options, EachRowSwapsItsPairAndLeavesOtherValues)
{
    InstalledDisplay screen;
    setSettingDefaults();
    struct Step {
        OptionRow row;
        const char* shown;
    };
    const Step steps[] = {
        { OptionRow::GAME_SPEED, "GAME SPEED: SLOW" },
        { OptionRow::GAME_SPEED, "GAME SPEED: NORMAL" },
        { OptionRow::DETAIL_LEVEL, "DETAIL LEVEL: STRIPPED" },
        { OptionRow::VOLUME, "VOLUME: 100%" },
        { OptionRow::VOLUME, "VOLUME: 0%" },
        { OptionRow::VOLUME, "VOLUME: 25%" },
        { OptionRow::MUSIC, "MUSIC: NO" },
        { OptionRow::SCROLLING, "SCROLLING: CONTINUOUS" },
        { OptionRow::SCROLLING, "SCROLLING: LIMITED" },
        { OptionRow::BACK, "BACK TO MAIN MENU" },
    };
    EXPECT_EQ(optionRowText(OptionRow::VOLUME), "VOLUME: 75%");
    for (const Step& s : steps) {
        changeOption(s.row);
        EXPECT_EQ(optionRowText(s.row), s.shown);
    }
    // A value outside its pair stays, and shows as the second of the pair.
    settings.gameSpeed = GameSpeed(3);
    settings.detailLevel = DetailLevel(7);
    settings.musicOn = 5;
    for (OptionRow row : { OptionRow::GAME_SPEED, OptionRow::DETAIL_LEVEL, OptionRow::MUSIC })
        changeOption(row);
    EXPECT_EQ(int(settings.gameSpeed), 3);
    EXPECT_EQ(int(settings.detailLevel), 7);
    EXPECT_EQ(settings.musicOn, 5);
    EXPECT_EQ(optionRowText(OptionRow::GAME_SPEED), "GAME SPEED: SLOW");
    EXPECT_EQ(optionRowText(OptionRow::MUSIC), "MUSIC: NO");
}

namespace
{

class OptionsScreen : public ScreenTest
{
};

} // namespace

// Enter on each setting's row, then down to the last row: every row shows its
// new value in its place, and the cursor stands on BACK TO MAIN MENU, which
// leaves the screen.
TEST_F(OptionsScreen, EachRowShowsItsNewValueAndTheLastRowLeaves)
{
    const char* rows[] = { "GAME SPEED: SLOW", "PALETTE: BRIGHT", "DETAIL LEVEL: STRIPPED", "VOLUME: 100%",
        "MUSIC: NO", "SCROLLING: CONTINUOUS", "BACK TO MAIN MENU" };
    // A glide takes 25 frames; Enter comes after it.
    for (int64_t row = 1; row <= 6; ++row) {
        press(40 * row - 30, scan::ENTER);
        press(40 * row - 20, scan::DOWN);
    }
    press(270, scan::ENTER);
    run(showOptions, 400, { 260 });
    EXPECT_TRUE(returned) << "Enter on the last row left the screen";
    const ScreenTest::Shown& last = shown[260];
    for (int row = 1; row <= 7; ++row)
        EXPECT_TRUE(textShown(last.page, 80, 40 + 10 * row, rows[row - 1])) << rows[row - 1];
    const int bob = last.wavePhase == 1 ? -1 : last.wavePhase == 3 ? 1 : 0;
    EXPECT_TRUE(textShown(last.page, 54 + bob, 110, "*")) << "the cursor on the last row";
}
