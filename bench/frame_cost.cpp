// Cost of one game frame on the headless backend, full detail and stripped, on
// each stage with its actors in play; of turning a page into the window's colours;
// and of copying the five pages a frame touches, the floor every figure is
// compared with. Run from anywhere; it reads the built game folder.
#include <array>
#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <vector>

#include "frame_setup.h"
#include "platform/display_services.h"
#include "platform/page_colours.h"
#include "shell/play_frame.h"

namespace
{

void frames(benchmark::State& state, DetailLevel detailLevel)
{
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % FRAMES_PER_LOAD == 0) {
            state.PauseTiming();
            loadStageForFrames(NIBLO_GAME_DIR, int32_t(state.range(0)), detailLevel);
            state.ResumeTiming();
        }
        runOneFrame();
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
    loadStageForFrames(NIBLO_GAME_DIR, 4, DetailLevel::FULL);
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
