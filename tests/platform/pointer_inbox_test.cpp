#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/pointer_inbox.h"

// The window hands over SDL's key codes, the page the character a key types:
// letters and digits wait, in capitals, and nothing else does.
TEST(PointerInbox, OnlyLettersAndDigitsAreTyped)
{
    const std::pair<int, char> cases[] = { { SDLK_a, 'A' }, { SDLK_z, 'Z' }, { 'Q', 'Q' }, { SDLK_7, '7' },
        { SDLK_RETURN, 0 }, { SDLK_SPACE, 0 }, { SDLK_MINUS, 0 }, { SDLK_LEFT, 0 }, { 0xE9, 0 }, { 0, 0 } };
    for (const auto& [typed, letter] : cases) {
        PointerInbox inbox;
        inbox.type(typed);
        EXPECT_EQ(inbox.takeLetter(), letter) << typed;
        EXPECT_EQ(inbox.takeLetter(), 0) << typed;
    }
}

// The last click and the last letter wait until taken, once each; a key that
// types nothing leaves the letter waiting.
TEST(PointerInbox, TheLastClickAndLetterAreTakenOnce)
{
    PointerInbox inbox;
    int x = -1, y = -1;
    EXPECT_FALSE(inbox.takeClick(x, y));
    inbox.click(3, 4);
    inbox.click(319, 199);
    inbox.type('k');
    inbox.type(SDLK_RETURN);
    EXPECT_TRUE(inbox.takeClick(x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(319, 199));
    EXPECT_FALSE(inbox.takeClick(x, y));
    EXPECT_EQ(inbox.takeLetter(), 'K');
    EXPECT_EQ(inbox.takeLetter(), 0);
}
