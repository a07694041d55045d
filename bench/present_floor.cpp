// The least any program pays to show a 320 x 200 palette picture at 60 Hz in a
// 960 x 720 window: colour the page, upload it, present, sleep to the next
// deadline. Whatever the game costs beyond this is its own.
//
//   present_floor [SECONDS] [--sharp]
//
// --sharp adds the whole-factor prescale pass the game uses when the window is
// not a whole multiple of 320 x 200, so its price can be read off beside the
// plain nearest-neighbour floor. NIBLO_FRAME_LOG works as in the game.
#include <SDL.h>
#include <array>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace
{

constexpr int PAGE_W = 320;
constexpr int PAGE_H = 200;
constexpr int WINDOW_W = 960;
constexpr int WINDOW_H = 720;
constexpr int64_t NS_PER_SECOND = 1'000'000'000;
constexpr int64_t FPS = 60;

int64_t monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * NS_PER_SECOND + now.tv_nsec;
}

void sleepUntilNs(int64_t deadline)
{
    timespec until { time_t(deadline / NS_PER_SECOND), long(deadline % NS_PER_SECOND) };
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) { }
}

struct Floor {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* page = nullptr;
    SDL_Texture* sharp = nullptr;
    std::array<uint8_t, PAGE_W * PAGE_H> indices {};
    std::array<uint32_t, 256> colours {};
};

bool open(Floor& f, bool sharp)
{
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return false;
    f.window = SDL_CreateWindow("present_floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WINDOW_W,
        WINDOW_H, SDL_WINDOW_RESIZABLE);
    if (!f.window)
        return false;
    f.renderer = SDL_CreateRenderer(f.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!f.renderer)
        return false;
    f.page = SDL_CreateTexture(
        f.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, PAGE_W, PAGE_H);
    if (!f.page)
        return false;
    SDL_SetTextureScaleMode(f.page, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(f.page, SDL_BLENDMODE_NONE);
    if (sharp) {
        // 960 x 720 is 3 x 3.6 of the page: 3 x 3 by whole factors, the rest smoothly.
        f.sharp = SDL_CreateTexture(
            f.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, PAGE_W * 3, PAGE_H * 3);
        if (!f.sharp)
            return false;
        SDL_SetTextureScaleMode(f.sharp, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(f.sharp, SDL_BLENDMODE_NONE);
    }
    for (int i = 0; i < 256; ++i)
        f.colours[size_t(i)] = uint32_t(i * 0x010203) & 0xFFFFFF;
    return true;
}

void present(Floor& f, int frame)
{
    for (int y = 0; y < PAGE_H; ++y)
        for (int x = 0; x < PAGE_W; ++x)
            f.indices[size_t(y * PAGE_W + x)] = uint8_t((x + y + frame) & 0xFF);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(f.page, nullptr, &pixels, &pitch) != 0)
        return;
    for (int y = 0; y < PAGE_H; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        for (int x = 0; x < PAGE_W; ++x)
            row[x] = 0xFF000000u | f.colours[f.indices[size_t(y * PAGE_W + x)]];
    }
    SDL_UnlockTexture(f.page);
    SDL_Texture* source = f.page;
    if (f.sharp) {
        SDL_SetRenderTarget(f.renderer, f.sharp);
        SDL_RenderCopy(f.renderer, f.page, nullptr, nullptr);
        SDL_SetRenderTarget(f.renderer, nullptr);
        source = f.sharp;
    }
    SDL_RenderClear(f.renderer);
    SDL_RenderCopy(f.renderer, source, nullptr, nullptr);
    SDL_RenderPresent(f.renderer);
}

} // namespace

int main(int argc, char** argv)
{
    const int64_t programStart = monotonicNs();
    double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    bool sharp = argc > 2 && std::strcmp(argv[2], "--sharp") == 0;
    Floor f;
    if (!open(f, sharp)) {
        std::fprintf(stderr, "present_floor: %s\n", SDL_GetError());
        return 1;
    }
    std::FILE* log = nullptr;
    if (const char* path = std::getenv("NIBLO_FRAME_LOG"); path && *path)
        log = std::fopen(path, "a");
    const int64_t start = monotonicNs();
    const int64_t frames = int64_t(seconds * FPS);
    for (int64_t frame = 0; frame < frames; ++frame) {
        sleepUntilNs(start + frame * NS_PER_SECOND / FPS);
        present(f, int(frame));
        if (log)
            std::fprintf(log, "%" PRId64 "\n", (monotonicNs() - programStart) / 1000);
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                frame = frames;
    }
    if (log)
        std::fclose(log);
    SDL_Quit();
    return 0;
}
