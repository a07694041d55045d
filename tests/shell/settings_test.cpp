/*
 * Checks how the settings file is read and what a run starts with. The reader takes the first and
 * third values and passes over the second, and it accepts commas, blanks and line ends between
 * them.
 */
#include <gtest/gtest.h>

#include "state/settings.h"
#include "support/shared_state.h"
#include "support/test_support.h"

class SettingsFile : public SharedStateTest
{
};

TEST_F(SettingsFile, FileForms)
{
    TempFolder folder;
    struct Case {
        const char* text; // nullptr: no file
        int32_t screenFlags;
        int32_t noSleep;
    };
    // A number ends at the first character that does not fit, so "12abc" gives 12 and "abc" gives
    // 0. Missing values give 0, and one too large for 32 bits stops at the highest.
    const Case cases[] = {
        { nullptr, 0, 0 },
        { "1,1,1", 1, 1 },
        { "1\r\n77\r\n0\r\n", 1, 0 },
        { "0\n5\n1\n", 0, 1 },
        { "1, 1", 1, 0 },
        { "12abc,3,1 and more text", 12, 1 },
        { "abc,3,1", 0, 1 },
        { "  -3 ,\t9 , 4", -3, 4 },
        { "+2 9 1x", 2, 1 },
        { "", 0, 0 },
        { "99999999999,0,1", 2147483647, 1 },
    };
    for (const Case& c : cases) {
        // Without this the case with no file could read one left from before.
        std::filesystem::remove_all("data");
        if (c.text)
            writeFile("data/setup.dat", std::string(c.text));
        readSettingsFile("data/setup.dat");
        EXPECT_EQ(settings.screenFlags, c.screenFlags) << (c.text ? c.text : "(no file)");
        EXPECT_EQ(settings.noSleep, c.noSleep) << (c.text ? c.text : "(no file)");
    }
}

TEST_F(SettingsFile, DefaultsOfTheRun)
{
    setSettingDefaults();
    EXPECT_EQ(settings.gameSpeed, GameSpeed::NORMAL);
    EXPECT_EQ(settings.paletteFile, "NORMAL.PAL");
    EXPECT_EQ(settings.detailLevel, DetailLevel::FULL);
    // Volume counts in steps of 25%, so 3 shows as 75%.
    EXPECT_EQ(settings.volume, 3);
    EXPECT_EQ(settings.musicOn, 1);
    EXPECT_EQ(settings.scrollMode, 0);
}
