// The page on the window: crisp, at 4:3, letterboxed.
#include "platform/sdl/sdl_picture.h"

#include <SDL.h>
#include <algorithm>
#include <string_view>

#include "platform/page_colours.h"

namespace
{

constexpr int ASPECT_W = 4;
constexpr int ASPECT_H = 3;
constexpr uint32_t OPAQUE_ALPHA = 0xFF000000u;

SDL_Texture* makeTexture(SDL_Renderer* renderer, int access, int w, int h, SDL_ScaleMode scale)
{
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    if (texture) {
        SDL_SetTextureScaleMode(texture, scale);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    return texture;
}

// On Mesa's software rasterisers (Xvfb, machines without a GPU driver) the
// smoothing pass more than doubles what a frame costs, a third of a core more;
// on a GPU it is free, and SDL's own software renderer does it cheaply.
bool rasterisedInSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info {};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl")
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (!name)
        return false;
    std::string_view rasteriser(reinterpret_cast<const char*>(name));
    for (std::string_view software : { "llvmpipe", "softpipe", "swrast", "Software Rasterizer" })
        if (rasteriser.find(software) != std::string_view::npos)
            return true;
    return false;
}

} // namespace

PictureRect pictureRect(int areaWidth, int areaHeight)
{
    int w = areaWidth, h = areaHeight;
    if (int64_t(areaWidth) * ASPECT_H > int64_t(areaHeight) * ASPECT_W)
        w = (areaHeight * ASPECT_W + ASPECT_H / 2) / ASPECT_H;
    else
        h = (areaWidth * ASPECT_H + ASPECT_W / 2) / ASPECT_W;
    return { (areaWidth - w) / 2, (areaHeight - h) / 2, w, h };
}

int windowScale(int usableWidth, int usableHeight)
{
    // 90% of the usable area leaves room for the title bar and borders.
    int across = usableWidth * 9 / 10 / WINDOW_STEP_WIDTH;
    int down = usableHeight * 9 / 10 / WINDOW_STEP_HEIGHT;
    return std::max(1, std::min(across, down));
}

bool SdlPicture::open(SDL_Window* window)
{
    // Software OpenGL (Xvfb, virtual machines) is still far better than
    // SDL's own software renderer, so take the accelerated one when offered.
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_ || !makePageTexture()) {
        close();
        return false;
    }
    smoothing_ = SDL_RenderTargetSupported(renderer_) && !rasterisedInSoftware(renderer_);
    redraw();
    return true;
}

void SdlPicture::close()
{
    destroyTextures();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlPicture::destroyTextures()
{
    if (sharp_)
        SDL_DestroyTexture(sharp_);
    if (page_)
        SDL_DestroyTexture(page_);
    sharp_ = page_ = nullptr;
    sharpX_ = sharpY_ = 0;
}

bool SdlPicture::makePageTexture()
{
    page_ = makeTexture(
        renderer_, SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH, SCREEN_HEIGHT, SDL_ScaleModeNearest);
    void* pixels = nullptr;
    int pitch = 0;
    if (!page_ || SDL_LockTexture(page_, nullptr, &pixels, &pitch) != 0)
        return false;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        std::fill_n(static_cast<uint32_t*>(pixels) + y * pitch / 4, SCREEN_WIDTH, OPAQUE_ALPHA);
    SDL_UnlockTexture(page_);
    return true;
}

bool SdlPicture::rebuild()
{
    destroyTextures();
    return isOpen() && makePageTexture();
}

void SdlPicture::prepare(const Page& page, const ShownColours& colours)
{
    void* pixels = nullptr;
    int pitch = 0;
    if (!page_ || SDL_LockTexture(page_, nullptr, &pixels, &pitch) != 0)
        return;
    colourPage(page, colours, static_cast<uint32_t*>(pixels), size_t(pitch) / sizeof(uint32_t));
    SDL_UnlockTexture(page_);
    compose();
}

void SdlPicture::present()
{
    if (composed_)
        SDL_RenderPresent(renderer_);
    composed_ = false;
}

void SdlPicture::redraw()
{
    compose();
    present();
}

// Draws the picture into the back buffer now, so that the retrace itself only
// has to show it.
void SdlPicture::compose()
{
    int areaW = 0, areaH = 0;
    if (!page_ || SDL_GetRendererOutputSize(renderer_, &areaW, &areaH) != 0 || areaW <= 0 || areaH <= 0)
        return;
    PictureRect rect = pictureRect(areaW, areaH);
    SDL_Texture* source = sharpSource(rect.w, rect.h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect to { rect.x, rect.y, rect.w, rect.h };
    SDL_RenderCopy(renderer_, source, nullptr, &to);
    SDL_RenderFlush(renderer_);
    composed_ = true;
}

SDL_Texture* SdlPicture::sharpSource(int width, int height)
{
    int kx = std::max(1, width / SCREEN_WIDTH), ky = std::max(1, height / SCREEN_HEIGHT);
    // A whole-number fit needs no smoothing at all.
    if (!smoothing_ || (width == kx * SCREEN_WIDTH && height == ky * SCREEN_HEIGHT))
        return page_;
    // A target the renderer refused is not asked for again until the size changes.
    if (kx != sharpX_ || ky != sharpY_) {
        if (sharp_)
            SDL_DestroyTexture(sharp_);
        sharp_ = makeTexture(
            renderer_, SDL_TEXTUREACCESS_TARGET, kx * SCREEN_WIDTH, ky * SCREEN_HEIGHT, SDL_ScaleModeLinear);
        sharpX_ = kx, sharpY_ = ky;
    }
    if (!sharp_ || SDL_SetRenderTarget(renderer_, sharp_) != 0)
        return page_;
    SDL_RenderCopy(renderer_, page_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    return sharp_;
}
