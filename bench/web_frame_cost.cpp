// The cost of a full-detail frame in the browser, beside frame_cost's native
// figure: the first 600 frames of each stage in play, nine runs, the median. Built
// as the game is (Asyncify, JavaScript's exceptions), so that it pays what the
// game pays; bench/web_measure.py opens it in headless chromium.
#include <algorithm>
#include <cstdio>
#include <emscripten.h>
#include <vector>

#include "frame_setup.h"

int main()
{
    constexpr int RUNS = 9;
    // The browser compiles hot code again, faster, once it has run a while, in the
    // background: every stage is played first, then the page rests a moment.
    for (int32_t stage = 1; stage <= 6; ++stage) {
        loadStageForFrames("/game", stage, DetailLevel::FULL);
        for (int frame = 0; frame < 2 * FRAMES_PER_LOAD; ++frame)
            runOneFrame();
    }
    emscripten_sleep(1000);
    for (int32_t stage = 1; stage <= 6; ++stage) {
        std::vector<double> microseconds;
        for (int run = 0; run < RUNS; ++run) {
            loadStageForFrames("/game", stage, DetailLevel::FULL);
            double start = emscripten_get_now();
            for (int frame = 0; frame < FRAMES_PER_LOAD; ++frame)
                runOneFrame();
            microseconds.push_back((emscripten_get_now() - start) * 1000.0 / FRAMES_PER_LOAD);
            // The page's turn, as the game gives it every frame.
            emscripten_sleep(0);
        }
        std::sort(microseconds.begin(), microseconds.end());
        std::printf("stage %d: %.1f us a full-detail frame\n", int(stage), microseconds[RUNS / 2]);
    }
    std::printf("done\n");
}
