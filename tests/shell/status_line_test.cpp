#include <gtest/gtest.h>

#include "display/font.h"
#include "display/sheet_file.h"
#include "platform/display_services.h"
#include "shell/game_messages.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "support/test_support.h"

TEST(StatusLine, LongerScoresStartFurtherLeft)
{
    InstalledDisplay screen;
    fontSheet.fileName = std::string(NIBLO_GAME_DIR) + "/PFONT1.FNT";
    loadSheet(fontSheet);
    struct Case {
        int32_t score;
        int x;
    };
    const Case cases[]
        = { { 0, 225 }, { 999, 225 }, { 1000, 215 }, { 9999, 215 }, { 10000, 205 }, { 100000, 195 } };
    for (const Case& c : cases) {
        world.hero.score = c.score;
        display().clearPage();
        drawStatusLine();
        Page drawn = display().workPage();
        display().clearPage();
        for (auto [x, text] : { std::pair { 1, "STAGE: " + std::to_string(game.stage) },
                 std::pair { 110, "LIVES: " + std::to_string(world.hero.lives) },
                 std::pair { 0, "FPS:" + std::to_string(game.fps) },
                 std::pair { c.x, "SCORE: " + std::to_string(c.score) } }) {
            int y = x == 0 ? 60 : 1;
            drawText(x, y, text, fontSheet);
        }
        EXPECT_TRUE(drawn == display().workPage()) << "score " << c.score << " at x " << c.x;
    }
}
