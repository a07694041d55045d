#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/key_map.h"
#include "platform/key_positions.h"
#include "platform/mapped_keys.h"
#include "platform/scan_codes.h"
#include "platform/sdl/sdl_keys.h"

namespace
{

GameKeySet keys(std::initializer_list<int> pcCodes)
{
    GameKeySet set = 0;
    for (int code : pcCodes)
        set = GameKeySet(set | 1u << gameKeyOf(code));
    return set;
}

// What an input named as in the settings file gives.
GameKeySet gives(const KeyMap& map, const std::string& input)
{
    if (input.starts_with("pad:"))
        return map.keysOfButton(SDL_GameControllerGetButtonFromString(input.c_str() + 4));
    return map.keysOfKey(SDL_GetScancodeFromName(input.c_str()));
}

struct Given {
    const char* input;
    GameKeySet keys;
};

void expectGives(const KeyMap& map, std::initializer_list<Given> table)
{
    for (const Given& row : table)
        EXPECT_EQ(gives(map, row.input), row.keys) << row.input;
}

TEST(KeyMap, DefaultsAreTheOldKeyboardPlusThePad)
{
    KeyMap map(sdlKeyNamed);
    expectGives(map,
        {
            { "Left", keys({ scan::LEFT }) },
            { "Keypad 4", keys({ scan::LEFT }) },
            { "Up", keys({ scan::UP }) },
            { "Return", keys({ scan::ENTER }) },
            { "Keypad Enter", keys({ scan::ENTER }) },
            { "Escape", keys({ scan::ESC }) },
            { "Y", keys({ scan::Y }) },
            { "N", keys({ scan::N }) },
            { "S", keys({ scan::S }) },
            { "Space", keys({ scan::SPACE }) },
            { "Q", 0 },
            { "pad:dpleft", keys({ scan::LEFT }) },
            { "pad:dpdown", keys({ scan::DOWN }) },
            { "pad:a", keys({ scan::ENTER, scan::Y }) },
            { "pad:b", keys({ scan::ESC, scan::N }) },
            { "pad:start", keys({ scan::ENTER }) },
            { "pad:back", keys({ scan::ESC }) },
            { "pad:x", 0 },
        });
}

TEST(KeyMap, ABadLineIsNamedAndChangesNothing)
{
    struct Bad {
        const char* gameKey;
        const char* inputs;
        const char* named;
    };
    for (const Bad& bad : {
             Bad { "jump", "Space", "'jump'" },
             Bad { "left", "Left, Lefty", "'Lefty'" },
             Bad { "left", "pad:dpleft, pad:nope", "'pad:nope'" },
             Bad { "left", "pad:", "'pad:'" },
             Bad { "left", "Left,,Right", "empty" },
             Bad { "left", "Left,", "empty" },
             Bad { "left", " ", "empty" },
             Bad { "s", "F11", "'F11'" },
         }) {
        KeyMap map(sdlKeyNamed);
        std::string error = map.bind(bad.gameKey, bad.inputs);
        EXPECT_NE(error.find(bad.named), std::string::npos)
            << bad.gameKey << " = " << bad.inputs << ": " << error;
        expectGives(map, { { "Left", keys({ scan::LEFT }) }, { "pad:dpleft", keys({ scan::LEFT }) } });
    }
}

TEST(KeyMap, ALineReplacesItsKeysInputsAndTakesThemFromOtherDefaults)
{
    KeyMap map(sdlKeyNamed);
    EXPECT_EQ(map.bind(" LEFT ", " right , PAD:A "), "");
    expectGives(map,
        {
            { "Right", keys({ scan::LEFT }) },
            { "pad:a", keys({ scan::LEFT }) },
            { "Left", 0 },
            { "Keypad 4", 0 },
            { "pad:dpleft", 0 },
            { "Keypad 6", keys({ scan::RIGHT }) },
            { "Return", keys({ scan::ENTER }) },
        });
    // Swapped back the other way; the player may give one input to two keys.
    EXPECT_EQ(map.bind("right", "Left"), "");
    EXPECT_EQ(map.bind("y", "Y, pad:a"), "");
    expectGives(map,
        {
            { "Left", keys({ scan::RIGHT }) },
            { "Right", keys({ scan::LEFT }) },
            { "Keypad 6", 0 },
            { "pad:a", keys({ scan::LEFT, scan::Y }) },
        });
}

// Setup gives a key by pressing it: a key takes the place of the game key's keys,
// a button of its buttons; what setup shows and what the file keeps follow.
TEST(KeyMap, APressedKeyOrButtonTakesThePlaceOfItsKind)
{
    KeyMap map(sdlKeyNamed, sdlKeyName);
    EXPECT_EQ(map.inputsOf("left"), "Left, Keypad 4, pad:dpleft");
    EXPECT_FALSE(map.chosen("left"));
    EXPECT_EQ(map.give("left", keyPositionNamed("A")), "");
    EXPECT_EQ(map.give("up", PRESSED_PAD + padButtonNamed("y")), "");
    EXPECT_EQ(map.give("up", PRESSED_PAD + padButtonNamed("x")), "") << "the button before it is let go";
    EXPECT_EQ(map.give("down", SDL_SCANCODE_F13), "") << "any key the window names";
    EXPECT_TRUE(map.chosen("left"));
    EXPECT_EQ(map.inputsOf("left"), "A, pad:dpleft");
    EXPECT_EQ(map.inputsOf("up"), "Up, Keypad 8, pad:x");
    EXPECT_EQ(map.inputsOf("down"), "F13, pad:dpdown");
    expectGives(map,
        { { "A", keys({ scan::LEFT }) }, { "Left", 0 }, { "pad:x", keys({ scan::UP }) }, { "pad:y", 0 } });
    // The line as written reads back to the same map.
    KeyMap read(sdlKeyNamed, sdlKeyName);
    EXPECT_EQ(read.bind("left", map.inputsOf("left")), "");
    EXPECT_EQ(read.inputsOf("left"), "A, pad:dpleft");

    for (const char* refused : { "F1", "F11" })
        EXPECT_NE(map.give("enter", keyPositionNamed(refused)), "") << refused;
    EXPECT_NE(map.give("enter", 0), "");
    EXPECT_NE(map.give("enter", PRESSED_PAD + PAD_BUTTON_COUNT), "");
    EXPECT_EQ(map.inputsOf("enter"), "Return, Keypad Enter, pad:a, pad:start") << "a refusal changes nothing";

    map.reset();
    EXPECT_EQ(map.inputsOf("left"), "Left, Keypad 4, pad:dpleft");
    EXPECT_FALSE(map.chosen("up"));
    expectGives(map, { { "A", 0 }, { "pad:x", 0 }, { "Left", keys({ scan::LEFT }) } });
}

// Only what the player made shared is a conflict: the pad's A and B give Enter
// and Y, Esc and N as they came.
TEST(KeyMap, AKeyGivenToTwoGameKeysIsAConflictOfBoth)
{
    KeyMap map(sdlKeyNamed, sdlKeyName);
    for (const GameKey& key : GAME_KEYS)
        EXPECT_EQ(map.sharing(key.name), 0) << key.name;
    EXPECT_EQ(map.bind("space", "Space, S"), "");
    EXPECT_EQ(map.give("left", keyPositionNamed("S")), "");
    EXPECT_EQ(map.sharing("left"), keys({ scan::SPACE }));
    EXPECT_EQ(map.sharing("space"), keys({ scan::LEFT }));
    EXPECT_EQ(map.sharing("s"), 0) << "S given by the player is no longer the s key's";
    EXPECT_EQ(map.keysOfPressed(keyPositionNamed("S")), keys({ scan::LEFT, scan::SPACE }));
}

constexpr int PAD = 3;

TEST(MappedKeys, AButtonOfTwoKeysGivesThoseTheGameIsListeningFor)
{
    MappedKeys keys(sdlKeyNamed);
    // Nothing asked yet: B holds both.
    keys.pressButton(PAD, SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(keys.down(scan::ESC) && keys.down(scan::N));
    keys.releaseButton(PAD, SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(keys.down(scan::ESC) || keys.down(scan::N));
    // In play only Esc is asked: B opens the question and does not answer it.
    keys.poll(scan::ESC);
    keys.countRetrace();
    keys.pressButton(PAD, SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(keys.poll(scan::ESC));
    EXPECT_FALSE(keys.poll(scan::N));
    keys.releaseButton(PAD, SDL_CONTROLLER_BUTTON_B);
    // At the question only Y and N are asked: B answers no.
    for (int frame = 0; frame <= MappedKeys::LISTENING_RETRACES; ++frame) {
        keys.countRetrace();
        keys.poll(scan::Y);
        keys.poll(scan::N);
    }
    keys.pressButton(PAD, SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(keys.down(scan::N));
    EXPECT_FALSE(keys.down(scan::ESC));
    keys.releaseButton(PAD, SDL_CONTROLLER_BUTTON_B);
    // Long after the last question, both again.
    for (int frame = 0; frame <= MappedKeys::LISTENING_RETRACES; ++frame)
        keys.countRetrace();
    keys.pressButton(PAD, SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(keys.down(scan::ESC) && keys.down(scan::N));
}

// B pressed some retraces after the game last asked for Esc alone: up to two
// retraces later it gives only Esc, from the third on both its keys.
TEST(MappedKeys, AButtonListensBackTwoRetraces)
{
    for (int retraces : { 0, 1, 2, 3, 4 }) {
        MappedKeys keys(sdlKeyNamed);
        keys.countRetrace();
        keys.poll(scan::ESC);
        for (int r = 0; r < retraces; ++r)
            keys.countRetrace();
        keys.pressButton(PAD, SDL_CONTROLLER_BUTTON_B);
        EXPECT_TRUE(keys.down(scan::ESC)) << retraces;
        EXPECT_EQ(keys.down(scan::N), retraces > 2) << retraces << " retraces after the question";
    }
}

TEST(MappedKeys, TheLeftStickLeansOnTheArrowsPastItsDeadZone)
{
    struct Lean {
        int x, y;
        GameKeySet arrows;
    };
    constexpr int DEAD = MappedKeys::STICK_DEAD_ZONE;
    for (const Lean& lean : {
             Lean { 0, 0, 0 },
             Lean { DEAD, -DEAD, 0 },
             Lean { DEAD + 1, 0, keys({ scan::RIGHT }) },
             // The zone by its number: a stick resting a little off centre stays still.
             Lean { 8000, -8000, 0 },
             Lean { -8000, 8000, 0 },
             Lean { 8001, -8001, keys({ scan::RIGHT, scan::UP }) },
             Lean { -8001, 8001, keys({ scan::LEFT, scan::DOWN }) },
             Lean { -32768, -32768, keys({ scan::LEFT, scan::UP }) },
             Lean { 0, 32767, keys({ scan::DOWN }) },
         }) {
        MappedKeys held(sdlKeyNamed);
        held.moveStick(PAD, SDL_CONTROLLER_AXIS_LEFTX, lean.x);
        held.moveStick(PAD, SDL_CONTROLLER_AXIS_LEFTY, lean.y);
        for (int arrow : { scan::LEFT, scan::RIGHT, scan::UP, scan::DOWN })
            EXPECT_EQ(held.down(arrow), (lean.arrows & keys({ arrow })) != 0) << lean.x << "," << lean.y;
    }
}

TEST(MappedKeys, AnArrowStaysDownWhileAnyOfItsInputsHoldsIt)
{
    MappedKeys keys(sdlKeyNamed);
    keys.press(SDL_SCANCODE_LEFT);
    keys.press(SDL_SCANCODE_LEFT); // a repeat
    keys.moveStick(PAD, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    keys.pressButton(PAD + 1, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    keys.moveStick(PAD, SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_TRUE(keys.down(scan::LEFT));
    keys.release(SDL_SCANCODE_LEFT);
    EXPECT_TRUE(keys.down(scan::LEFT));
    // A pad pulled out lets go of what it held.
    keys.forgetPad(PAD + 1);
    EXPECT_FALSE(keys.down(scan::LEFT));
    keys.releaseButton(PAD + 1, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    keys.pressButton(PAD, SDL_CONTROLLER_BUTTON_A);
    keys.moveStick(PAD, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    keys.releaseAll();
    for (int code : { scan::ENTER, scan::Y, scan::DOWN, scan::LEFT })
        EXPECT_FALSE(keys.down(code)) << code;
    keys.releaseButton(PAD, SDL_CONTROLLER_BUTTON_A);
    keys.pressButton(PAD, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(keys.down(scan::ENTER));
}

// A pad pulled out while its stick leans lets go of the arrows it leant on, and
// only of those; plugged in again, it starts from the centre.
TEST(MappedKeys, APadPulledOutWhileItsStickLeansLetsGoOfItsArrows)
{
    MappedKeys keys(sdlKeyNamed);
    keys.moveStick(PAD, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    keys.moveStick(PAD, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    keys.moveStick(PAD + 1, SDL_CONTROLLER_AXIS_LEFTY, 20000);
    keys.forgetPad(PAD);
    EXPECT_FALSE(keys.down(scan::LEFT));
    EXPECT_TRUE(keys.down(scan::DOWN)) << "the other pad still leans down";
    keys.forgetPad(PAD + 1);
    EXPECT_FALSE(keys.down(scan::DOWN));
    // Back in, its first report is the centre: nothing it held before is let go twice.
    keys.moveStick(PAD, SDL_CONTROLLER_AXIS_LEFTX, 0);
    keys.moveStick(PAD, SDL_CONTROLLER_AXIS_LEFTY, 0);
    keys.press(SDL_SCANCODE_LEFT);
    EXPECT_TRUE(keys.down(scan::LEFT));
    keys.release(SDL_SCANCODE_LEFT);
    EXPECT_FALSE(keys.down(scan::LEFT));
}

// Back and Start together on one pad open setup: the pair gives neither Esc nor
// Enter, however it was pressed, and a button of it stays quiet until let go.
TEST(MappedKeys, BackAndStartTogetherAreTheSetupChordAndNothingElse)
{
    struct Press {
        int pad;
        SDL_GameControllerButton button;
        bool down;
    };
    struct Case {
        const char* what;
        std::vector<Press> presses;
        bool chord, esc, enter;
    };
    constexpr auto BACK = SDL_CONTROLLER_BUTTON_BACK, START = SDL_CONTROLLER_BUTTON_START;
    const Case cases[] = {
        { "Back alone", { { PAD, BACK, true } }, false, true, false },
        { "Start alone", { { PAD, START, true } }, false, false, true },
        { "Back, then Start", { { PAD, BACK, true }, { PAD, START, true } }, true, false, false },
        { "Start, then Back", { { PAD, START, true }, { PAD, BACK, true } }, true, false, false },
        { "the chord, then Back let go", { { PAD, BACK, true }, { PAD, START, true }, { PAD, BACK, false } },
            false, false, false },
        { "the chord let go, then Start again",
            { { PAD, BACK, true }, { PAD, START, true }, { PAD, BACK, false }, { PAD, START, false },
                { PAD, START, true } },
            false, false, true },
        { "Back and Start on two pads", { { PAD, BACK, true }, { PAD + 1, START, true } }, false, true,
            true },
    };
    for (const Case& c : cases) {
        MappedKeys keys(sdlKeyNamed);
        for (const Press& press : c.presses)
            press.down ? keys.pressButton(press.pad, press.button)
                       : keys.releaseButton(press.pad, press.button);
        EXPECT_EQ(keys.padChordHeld(), c.chord) << c.what;
        EXPECT_EQ(keys.down(scan::ESC), c.esc) << c.what;
        EXPECT_EQ(keys.down(scan::ENTER), c.enter) << c.what;
    }
    // Back bound to nothing is still half of the chord.
    MappedKeys keys(sdlKeyNamed);
    ASSERT_EQ(keys.bind("esc", "Escape, pad:b"), "");
    keys.pressButton(PAD, BACK);
    keys.pressButton(PAD, START);
    EXPECT_TRUE(keys.padChordHeld());
}

// The window's keys come as SDL's scancodes, the page's as a browser's codes; both
// go through the player's map.
TEST(MappedKeys, TheMapDecidesWhatAKeyGivesInTheWindowAndThePage)
{
    struct Backend {
        const char* name;
        KeyNameLookup keyNamed;
        int left, a;
    };
    for (const Backend& backend : {
             Backend { "window", sdlKeyNamed, SDL_SCANCODE_LEFT, SDL_SCANCODE_A },
             Backend {
                 "page", keyPositionNamed, usbCodeOfBrowserKey("ArrowLeft"), usbCodeOfBrowserKey("KeyA") },
         }) {
        MappedKeys keys(backend.keyNamed);
        EXPECT_EQ(keys.bind("left", "a, pad:x"), "") << backend.name;
        keys.press(backend.left);
        EXPECT_FALSE(keys.down(scan::LEFT)) << backend.name;
        keys.press(backend.a);
        EXPECT_TRUE(keys.down(scan::LEFT)) << backend.name;
        keys.release(backend.a);
        EXPECT_FALSE(keys.down(scan::LEFT)) << backend.name;
        keys.pressButton(PAD, SDL_CONTROLLER_BUTTON_X);
        EXPECT_TRUE(keys.down(scan::LEFT)) << backend.name;
    }
}

// The window takes every key SDL names; the page only the positions it reads.
TEST(KeyMap, ThePageNamesOnlyTheKeysItReads)
{
    struct Case {
        const char* inputs;
        const char* windowSays;
        const char* pageSays;
    };
    for (const Case& c : {
             Case { "keypad ENTER, \\, #", "", "" },
             Case { "Left GUI", "", "unknown key 'Left GUI'" },
             Case { "F13", "", "unknown key 'F13'" },
             Case { "f11", "'f11' belongs to the window", "'f11' belongs to the window" },
         }) {
        KeyMap window(sdlKeyNamed), page(keyPositionNamed);
        EXPECT_EQ(window.bind("s", c.inputs), c.windowSays) << c.inputs;
        EXPECT_EQ(page.bind("s", c.inputs), c.pageSays) << c.inputs;
    }
}

} // namespace
