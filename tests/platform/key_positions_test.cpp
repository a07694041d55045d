// The shared tables of key positions and pad buttons, read back through SDL's
// own names and numbers, and through a browser's.
#include <SDL.h>
#include <gtest/gtest.h>
#include <string>

#include "platform/key_map.h"
#include "platform/key_positions.h"
#include "platform/pad_buttons.h"
#include "platform/scan_codes.h"

namespace
{

// The window parses names with SDL and the page with the table: both must mean
// the same position by a name.
TEST(KeyPositions, EachRowIsSdlsKeyByNameAndNumber)
{
    for (const KeyPosition& key : KEY_POSITIONS) {
        SCOPED_TRACE(std::string(key.sdlName) + " / " + std::string(key.browserCode));
        EXPECT_EQ(std::string_view(SDL_GetScancodeName(SDL_Scancode(key.usb))), key.sdlName);
        if (!key.sdlName.empty()) {
            EXPECT_EQ(SDL_GetScancodeFromName(std::string(key.sdlName).c_str()), key.usb);
        }
    }
    EXPECT_EQ(USB_KEY_CODES, int(SDL_NUM_SCANCODES));
}

TEST(PadButtons, EachRowIsSdlsButtonByNameAndNumber)
{
    for (const PadButton& button : PAD_BUTTONS) {
        SCOPED_TRACE(button.name);
        EXPECT_EQ(SDL_GameControllerGetButtonFromString(std::string(button.name).c_str()), button.number);
        const char* sdlName = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(button.number));
        EXPECT_EQ(std::string_view(sdlName ? sdlName : ""), button.name);
    }
    EXPECT_EQ(PAD_BUTTON_COUNT, int(SDL_CONTROLLER_BUTTON_MAX));
}

// The page reads a key where the window reads the same key.
TEST(BrowserKeys, EachCodeIsTheWindowsPosition)
{
    struct Pair {
        const char* code;
        SDL_Scancode sdl;
        int pc;
    };
    const Pair pairs[] = {
        { "ArrowUp", SDL_SCANCODE_UP, scan::UP },
        { "ArrowDown", SDL_SCANCODE_DOWN, scan::DOWN },
        { "ArrowLeft", SDL_SCANCODE_LEFT, scan::LEFT },
        { "ArrowRight", SDL_SCANCODE_RIGHT, scan::RIGHT },
        { "Numpad4", SDL_SCANCODE_KP_4, scan::LEFT },
        { "Numpad8", SDL_SCANCODE_KP_8, scan::UP },
        { "Enter", SDL_SCANCODE_RETURN, scan::ENTER },
        { "NumpadEnter", SDL_SCANCODE_KP_ENTER, scan::ENTER },
        { "Escape", SDL_SCANCODE_ESCAPE, scan::ESC },
        { "Space", SDL_SCANCODE_SPACE, scan::SPACE },
        { "KeyY", SDL_SCANCODE_Y, scan::Y },
        { "KeyN", SDL_SCANCODE_N, scan::N },
        { "KeyS", SDL_SCANCODE_S, scan::S },
        { "KeyQ", SDL_SCANCODE_Q, 0x10 },
        { "Digit0", SDL_SCANCODE_0, 0x0B },
        { "Delete", SDL_SCANCODE_DELETE, 0x53 },
        { "F12", SDL_SCANCODE_F12, 0x58 },
    };
    for (const Pair& pair : pairs) {
        EXPECT_EQ(usbCodeOfBrowserKey(pair.code), int(pair.sdl)) << pair.code;
        EXPECT_EQ(pcScanCode(pair.sdl), pair.pc) << pair.code;
    }
    for (const char* unknown : { "MetaLeft", "", "arrowup", "ArrowUpX" })
        EXPECT_EQ(usbCodeOfBrowserKey(unknown), 0) << unknown;
    EXPECT_EQ(pcScanCode(SDL_SCANCODE_LGUI), 0);
}

// A standard pad in the page does what the same pad does in the window.
TEST(BrowserKeys, AStandardPadsButtonsAreTheWindowsButtons)
{
    KeyMap map(keyPositionNamed);
    auto keys = [&map](int index) { return map.keysOfButton(padButtonOfStandardIndex(index)); };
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

} // namespace
