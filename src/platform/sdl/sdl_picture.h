#pragma once
#include <array>
#include <cstdint>

#include "platform/display_services.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

// The window grows in steps of the 4:3 picture at whole scales.
constexpr int WINDOW_STEP_WIDTH = 320;
constexpr int WINDOW_STEP_HEIGHT = 240;

struct PictureRect {
    int x, y, w, h;
};

// Where the picture goes in a drawable area: as large as fits at the 4:3 shape
// 320 x 200 had on the monitors of its day, centred, black bars around it.
PictureRect pictureRect(int areaWidth, int areaHeight);
// The largest whole number of 320 x 240 steps that fits the usable desktop
// with room to spare; at least 1.
int windowScale(int usableWidth, int usableHeight);

// The renderer and textures that turn a page of palette indices into a picture.
// Crisp at any size: the page is blown up by whole factors with nearest
// neighbour, and only the last fraction is scaled smoothly, so each pixel
// stays a sharp block and no row comes out thicker than its neighbour. Where
// that pass is too dear (software OpenGL) the page is scaled nearest in one go:
// still sharp, with rows of uneven height.
class SdlPicture
{
public:
    SdlPicture() = default;
    ~SdlPicture() { close(); }
    SdlPicture(const SdlPicture&) = delete;
    SdlPicture& operator=(const SdlPicture&) = delete;

    bool open(SDL_Window* window);
    void close();
    bool isOpen() const { return renderer_ != nullptr; }
    // Colours the page and draws it, ready for present().
    void prepare(const Page& page, const ShownColours& colours);
    // Shows what prepare() drew.
    void present();
    // Presents the last picture again (the window was uncovered or resized).
    void redraw();
    // The renderer lost its textures (device reset): make them anew, black.
    bool rebuild();

private:
    bool makePageTexture();
    SDL_Texture* sharpSource(int width, int height);
    void compose();
    void destroyTextures();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* page_ = nullptr; // 320 x 200 colours, sampled nearest
    SDL_Texture* sharp_ = nullptr; // whole multiple of the page, sampled smoothly
    int sharpX_ = 0;
    int sharpY_ = 0;
    bool smoothing_ = false; // the whole-factor pass is cheap on this renderer
    bool composed_ = false;
};
