// Start-up: the settings, the screen, the shared sheets, then the menu.
#include "shell/startup.h"

#include "display/palette.h"
#include "display/sheet_file.h"
#include "display/sprite_frames.h"
#include "platform/display_services.h"
#include "platform/file_paths.h"
#include "screens/setup_screen.h"
#include "shell/main_menu.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/player_settings.h"
#include "state/remembered_options.h"
#include "state/settings.h"

void runProgram(const GameStart& start)
{
    // Comes before the screen opens because openScreen takes its flags from the settings.
    readSettingsFile(game.dataDir + "data/setup.dat");
    display().openScreen(settings.screenFlags);
    display().hidePointer();
    game.dataDir = "";
    mainSheet.fileName = game.dataDir + "Graphic/MAIN.spr";
    loadSheet(mainSheet);
    fontSheet.fileName = game.dataDir + "PFONT1.FNT";
    loadSheet(fontSheet);
    loadPalette(game.dataDir + "NORMAL.PAL");
    // The icon is cut from mainSheet, so that sheet has to be loaded by now.
    display().setIcon(frameImage(mainSheet, mainFrames::WALKING_RIGHT));
    // Defaults go in first, so that whatever is read for the player below has the last word.
    setSettingDefaults();
    playerSettings.nameGridPointer = start.nameGridPointer;
    readPlayerSettings();
    // Known only once the player's settings are read, so this cannot move up.
    if (playerSettings.rememberOptions)
        readRememberedOptions();
    applySoundLevels();
    // Past the pictures of earlier runs, so none is overwritten.
    game.screenshotNumber = nextFileNumber("screenshot", ".bmp");
    // The first-start question is asked only when the caller wants the hint, because && stops at a
    // false left side.
    setupHintShowing = start.setupHint && firstStartForThePlayer();
    display().setBetweenFrames(openSetupOnKey);
    runMainMenu(start);
}
