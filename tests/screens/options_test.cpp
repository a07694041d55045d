#include <gtest/gtest.h>

#include "screens/options.h"
#include "state/settings.h"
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
