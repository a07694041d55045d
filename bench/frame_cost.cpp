// Cost of one game frame on the headless backend, full detail and stripped, on
// each stage with its actors in play; of turning a page into the window's colours;
// and of copying the five pages a frame touches, the floor every figure is
// compared with. Run from anywhere; it reads the built game folder.
#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <vector>

#include "display/sheet_file.h"
#include "platform/headless_display.h"
#include "platform/page_colours.h"
#include "shell/game_messages.h"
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

void loadStageForFrames(int32_t stage, DetailLevel detailLevel)
{
    installDisplay(&headless());
    std::filesystem::current_path(NIBLO_GAME_DIR);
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

// The same first frames of the stage over and over, so that every run measures
// the same mix of play (the hero left alone dies, and dying draws less).
constexpr int FRAMES_PER_LOAD = 600;

void frames(benchmark::State& state, DetailLevel detailLevel)
{
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % FRAMES_PER_LOAD == 0) {
            state.PauseTiming();
            loadStageForFrames(int32_t(state.range(0)), detailLevel);
            state.ResumeTiming();
        }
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

// The visible page turned into 32-bit colours, as the window does every retrace.
void BM_PageToColours(benchmark::State& state)
{
    loadStageForFrames(4, DetailLevel::FULL);
    playFrame();
    display().copyPage();
    std::vector<uint32_t> pixels(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT);
    const ShownColours colours = display().shownColours();
    for (auto _ : state) {
        colourPage(display().visiblePage(), colours, pixels.data(), SCREEN_WIDTH);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// The floor: five whole pages copied, as many as a full-detail frame writes.
void BM_MemcpyFivePages(benchmark::State& state)
{
    static std::array<Page, 6> pages {};
    for (Page& page : pages)
        page.fill(uint8_t(&page - pages.data()));
    for (auto _ : state) {
        for (size_t i = 0; i < 5; ++i)
            std::memcpy(pages[i + 1].data(), pages[i].data(), PAGE_SIZE);
        benchmark::DoNotOptimize(pages.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_MemcpyFivePages);
BENCHMARK(BM_FullDetailFrame)->DenseRange(1, 6)->ArgName("stage");
BENCHMARK(BM_StrippedFrame)->DenseRange(1, 6)->ArgName("stage");
BENCHMARK(BM_PageToColours);

} // namespace

BENCHMARK_MAIN();
