// What one decision of the automatic player costs: every first move and route
// played ahead from the start of each stage. Run from anywhere; it reads the built game folder.
#include <benchmark/benchmark.h>
#include <filesystem>

#include "bot/look_ahead.h"
#include "display/sheet_file.h"
#include "platform/headless/headless_display.h"
#include "shell/play_frame.h"
#include "stages/stage_catalogue.h"
#include "stages/stage_files.h"
#include "stages/stage_loading.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/settings.h"

namespace
{

HeadlessDisplay& headless()
{
    static HeadlessDisplay display(43200.0, INT64_MAX / 2000, {}, {});
    return display;
}

void BM_Decision(benchmark::State& state)
{
    installDisplay(&headless());
    std::filesystem::current_path(NIBLO_GAME_DIR);
    setSettingDefaults();
    mainSheet.fileName = "Graphic/MAIN.spr";
    loadSheet(mainSheet);
    newGame();
    game.stage = int32_t(state.range(0));
    loadStage(LOAD_RESTART);
    readPickupFile(pickupFileName(game.stage));
    LookAhead lookAhead;
    for (auto _ : state)
        lookAhead.decide(display().randomGenerator(), false);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_Decision)->DenseRange(1, 6)->ArgName("stage")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
