/*
 * Checks the tables that turn a browser's pad buttons and key names into the game's own keys. Pad
 * indices go through SDL's button numbers to a set of game keys, and typed names become one
 * capital or digit, or 0.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/browser_keys.h"
#include "platform/held_keys.h"
#include "platform/scan_codes.h"

namespace
{

// A standard pad in the page does what the same pad does in the window.
TEST(BrowserKeys, AStandardPadsButtonsAreTheWindowsButtons)
{
    auto keys = [](int index) { return padDefaultKeys(padButtonOfStandardIndex(index)); };
    // A GameKeySet has one bit for each game key, so a button that stands for two keys is the OR
    // of both bits.
    auto bit = [](int pc) { return GameKeySet(1u << gameKeyOf(pc)); };
    EXPECT_EQ(keys(0), bit(scan::ENTER) | bit(scan::Y)); // A
    EXPECT_EQ(keys(1), bit(scan::ESC) | bit(scan::N)); // B
    EXPECT_EQ(keys(8), bit(scan::ESC)); // Back
    EXPECT_EQ(keys(9), bit(scan::ENTER)); // Start
    EXPECT_EQ(keys(12), bit(scan::UP));
    EXPECT_EQ(keys(13), bit(scan::DOWN));
    EXPECT_EQ(keys(14), bit(scan::LEFT));
    EXPECT_EQ(keys(15), bit(scan::RIGHT));
    EXPECT_EQ(keys(2), 0); // X gives nothing
    // 6 and 7 are the triggers, which SDL reports as axes and not as buttons; -1 and 17 lie
    // outside the standard layout.
    for (int none : { -1, 6, 7, 17 })
        EXPECT_EQ(padButtonOfStandardIndex(none), -1) << none;
    EXPECT_EQ(padButtonOfStandardIndex(16), int(SDL_CONTROLLER_BUTTON_GUIDE));
    EXPECT_EQ(padButtonOfStandardIndex(4), int(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
}

TEST(BrowserKeys, TypedLettersAreCapitalsAndDigits)
{
    // A key that is not a letter comes by its name, so the E of "Enter" must not be taken as
    // typed. The two bytes \xc3\xa9 are one accented letter in UTF-8.
    const std::pair<const char*, char> cases[] = { { "a", 'A' }, { "Z", 'Z' }, { "7", '7' }, { "Enter", 0 },
        { " ", 0 }, { "-", 0 }, { "\xc3\xa9", 0 }, { "", 0 } };
    for (const auto& [key, letter] : cases)
        EXPECT_EQ(typedLetterOfBrowserKey(key), letter) << key;
}

} // namespace
