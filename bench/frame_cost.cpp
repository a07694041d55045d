// Cost of one game frame on the headless backend: stage 4 (its rain included) at
// full detail and stripped. Run from anywhere; it reads the built game folder.
#include <benchmark/benchmark.h>
#include <filesystem>

#include "display/palette.h"
#include "display/sheet_file.h"
#include "platform/headless_display.h"
#include "shell/game_loop.h"
#include "shell/game_messages.h"
#include "stages/stage_catalogue.h"
#include "stages/stage_loading.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/settings.h"

namespace
{

void loadStageFour(DetailLevel detailLevel)
{
    static HeadlessDisplay headless(43200.0, INT64_MAX / 2000, {}, {});
    installDisplay(&headless);
    std::filesystem::current_path(NIBLO_GAME_DIR);
    setSettingDefaults();
    settings.detailLevel = detailLevel;
    mainSheet.fileName = "Graphic/MAIN.spr";
    loadSheet(mainSheet);
    fontSheet.fileName = "PFONT1.FNT";
    loadSheet(fontSheet);
    newGame();
    game.stage = 4;
    loadStage(LOAD_RESTART);
}

void frames(benchmark::State& state, DetailLevel detailLevel)
{
    loadStageFour(detailLevel);
    for (auto _ : state) {
        playFrame();
        drawStatusLine();
        display().copyPage();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FullDetailFrame(benchmark::State& state)
{
    frames(state, DetailLevel::FULL);
}
void BM_StrippedFrame(benchmark::State& state)
{
    frames(state, DetailLevel::STRIPPED);
}

BENCHMARK(BM_FullDetailFrame);
BENCHMARK(BM_StrippedFrame);

} // namespace

BENCHMARK_MAIN();
