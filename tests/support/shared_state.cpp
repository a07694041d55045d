/*
 * Returns the shared game records to their starting values, so that what one test changes does not
 * reach the next.
 */
#include "support/shared_state.h"

#include "display/sheet_file.h"
#include "state/active_screen.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/player_settings.h"
#include "state/settings.h"

void resetSharedState()
{
    game = GameState {};
    world = World {};
    settings = Settings {};
    playerSettings = PlayerSettings {};
    stageMap = StageMap {};
    activeScreen = ScreenName::MENU;
    // The picture buffers are zeroed in place, while the sheets below go through releaseSheet.
    for (auto* layer : { &bgLayer1, &bgLayer2, &bgLayer3 })
        layer->bytes.fill(0);
    frontImage.bytes.fill(0);
    for (SpriteSheet* sheet : { &mainSheet, &baseSheet, &enemySheet, &stripSheet, &fontSheet })
        releaseSheet(*sheet);
}
