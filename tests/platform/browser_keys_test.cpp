#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/browser_keys.h"
#include "platform/held_keys.h"
#include "platform/scan_codes.h"
#include "platform/sdl/sdl_keys.h"

namespace
{

// The page reads a key where the window reads the same key.
TEST(BrowserKeys, EachKeyGivesTheWindowsScanCode)
{
    struct Pair {
        const char* code;
        SDL_Scancode sdl;
    };
    const Pair pairs[] = {
        { "ArrowUp", SDL_SCANCODE_UP },
        { "ArrowDown", SDL_SCANCODE_DOWN },
        { "ArrowLeft", SDL_SCANCODE_LEFT },
        { "ArrowRight", SDL_SCANCODE_RIGHT },
        { "Numpad4", SDL_SCANCODE_KP_4 },
        { "Numpad8", SDL_SCANCODE_KP_8 },
        { "Enter", SDL_SCANCODE_RETURN },
        { "NumpadEnter", SDL_SCANCODE_KP_ENTER },
        { "Escape", SDL_SCANCODE_ESCAPE },
        { "Space", SDL_SCANCODE_SPACE },
        { "KeyY", SDL_SCANCODE_Y },
        { "KeyN", SDL_SCANCODE_N },
        { "KeyS", SDL_SCANCODE_S },
        { "KeyQ", SDL_SCANCODE_Q },
        { "KeyM", SDL_SCANCODE_M },
        { "Digit1", SDL_SCANCODE_1 },
        { "Digit0", SDL_SCANCODE_0 },
        { "Delete", SDL_SCANCODE_DELETE },
        { "F12", SDL_SCANCODE_F12 },
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.code);
        EXPECT_NE(pcScanCodeOfBrowserKey(pair.code), 0);
        EXPECT_EQ(pcScanCodeOfBrowserKey(pair.code), pcScanCode(pair.sdl));
        EXPECT_GE(browserKeySlot(pair.code), 0);
    }
    for (const char* unknown : { "MetaLeft", "", "arrowup", "ArrowUpX" }) {
        EXPECT_EQ(pcScanCodeOfBrowserKey(unknown), 0) << unknown;
        EXPECT_EQ(browserKeySlot(unknown), -1) << unknown;
    }
    EXPECT_NE(browserKeySlot("Numpad4"), browserKeySlot("ArrowLeft"));
}

// A standard pad in the page does what the same pad does in the window.
TEST(BrowserKeys, AStandardPadsButtonsAreTheWindowsButtons)
{
    auto keys = [](int index) { return padDefaultKeys(padButtonOfStandardIndex(index)); };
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
    for (int none : { -1, 6, 7, 17 })
        EXPECT_EQ(padButtonOfStandardIndex(none), -1) << none;
    EXPECT_EQ(padButtonOfStandardIndex(16), int(SDL_CONTROLLER_BUTTON_GUIDE));
    EXPECT_EQ(padButtonOfStandardIndex(4), int(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
}

TEST(BrowserKeys, TypedLettersAreCapitalsAndDigits)
{
    const std::pair<const char*, char> cases[] = { { "a", 'A' }, { "Z", 'Z' }, { "7", '7' }, { "Enter", 0 },
        { " ", 0 }, { "-", 0 }, { "\xc3\xa9", 0 }, { "", 0 } };
    for (const auto& [key, letter] : cases)
        EXPECT_EQ(typedLetterOfBrowserKey(key), letter) << key;
}

} // namespace
