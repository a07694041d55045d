// A stage loaded for the frame benchmarks.
#include "frame_setup.h"

#include <cstdint>
#include <filesystem>

#include "display/sheet_file.h"
#include "platform/headless/headless_display.h"
#include "shell/game_messages.h"
#include "shell/play_frame.h"
#include "stages/stage_catalogue.h"
#include "stages/stage_files.h"
#include "stages/stage_loading.h"
#include "state/game_state.h"
#include "state/pictures.h"

namespace
{

HeadlessDisplay& headless()
{
    static HeadlessDisplay display(43200.0, INT64_MAX / 2000, {}, {});
    return display;
}

} // namespace

void loadStageForFrames(const std::string& folder, int32_t stage, DetailLevel detailLevel)
{
    installDisplay(&headless());
    std::filesystem::current_path(folder);
    setSettingDefaults();
    settings.detailLevel = detailLevel;
    mainSheet.fileName = "Graphic/MAIN.spr";
    loadSheet(mainSheet);
    fontSheet.fileName = "PFONT1.FNT";
    loadSheet(fontSheet);
    newGame();
    game.stage = stage;
    loadStage(LOAD_RESTART);
    // A restart keeps the food it finds; the stage's own is placed as entering does,
    // so that the food bobs and the actors move instead of dancing over a cleared stage.
    readPickupFile(pickupFileName(stage));
}

void runOneFrame()
{
    playFrame();
    drawStatusLine();
    display().copyPage();
}
