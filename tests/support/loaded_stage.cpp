/*
 * Puts a stage into play, with display, files, settings and stage number prepared before loadStage
 * uses them.
 */
#include "support/loaded_stage.h"

#include "stages/stage_loading.h"
#include "state/game_state.h"
#include "support/headless_run.h"

LoadedStage::LoadedStage(int stage, int mode, DetailLevel detail)
{
    installDisplay(&display);
    copyGameFolder(".");
    setSettingDefaults();
    settings.detailLevel = detail;
    game.stage = stage;
    loadStage(mode);
}
