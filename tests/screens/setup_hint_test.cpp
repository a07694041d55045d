// The first-run hint under the menu: shown for a new player until setup opens.
#include <filesystem>
#include <gtest/gtest.h>

#include "display/font.h"
#include "platform/player_folder.h"
#include "platform/scan_codes.h"
#include "screens/setup_screen.h"
#include "shell/game_start.h"
#include "shell/main_menu.h"
#include "state/player_settings.h"
#include "support/screen_pixels.h"
#include "support/screen_run.h"

namespace
{

class SetupHint : public ScreenTest
{
protected:
    // The flag is global and outlives the test, so it goes off before the base teardown; left on,
    // it would carry over into the next test of the same process.
    void TearDown() override
    {
        setupHintShowing = false;
        ScreenTest::TearDown();
    }
};

bool hintShown(const Page& page, const char* hint = SETUP_HINT)
{
    return textShown(page, CENTRE_X, 116, hint);
}

} // namespace

TEST_F(SetupHint, ShowsForANewPlayerUntilSetupHasBeenOpened)
{
    const std::string player = (folder.path() / "player").string();
    // The folder lies inside the test's own one and holds no settings file yet, which is what
    // makes the first-start check below true.
    setPlayerFolder(player);
    EXPECT_TRUE(firstStartForThePlayer());
    setupHintShowing = true;
    // The setup key comes after the view at tick 10 and Esc follows it, so the view at tick 79
    // shows the menu with setup opened and left.
    press(20, SETUP_KEY);
    press(40, scan::ESC);
    run(
        [] {
            // The hook runs between frames, so it has to be set before the menu starts its loop.
            display().setBetweenFrames(openSetupOnKey);
            runMainMenu(GameStart {});
        },
        80, { 10, 79 });
    EXPECT_TRUE(hintShown(shown[10].page));
    EXPECT_FALSE(hintShown(shown[79].page)) << "gone once setup was opened";
    EXPECT_TRUE(std::filesystem::exists(player + "/" + PLAYER_SETTINGS_FILE)) << "and for good";
    EXPECT_FALSE(firstStartForThePlayer());
    setPlayerFolder("");
}

TEST_F(SetupHint, ThePageSaysItsOwnWords)
{
    setupHintShowing = true;
    run([] { runMainMenu(GameStart { .setupHint = true, .setupHintText = PAGE_SETUP_HINT }); }, 12, { 10 });
    EXPECT_TRUE(hintShown(shown[10].page, PAGE_SETUP_HINT));
    EXPECT_FALSE(hintShown(shown[10].page));
}
