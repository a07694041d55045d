// Each stage's playfield put together, to look at.
#include "scene_preview.h"

#include <array>
#include <memory>
#include <string>

#include "display/image_file.h"
#include "display/palette.h"
#include "display/sheet_file.h"
#include "platform/display_services.h"
#include "png_file.h"
#include "state/image_buffer.h"

namespace
{

namespace fs = std::filesystem;

// Composes a picture for each of the six stages, with two views of one sample level side by side
// at different scrolls. For each stage it loads the sheets, grabs the background pictures off the
// display's work page into buffers, then draws each view on that same page and copies it out as
// colours. Grabbing and drawing share the page, so a view must be copied before the next one is
// drawn. The caller has to install a display first.
struct SceneFiles {
    const char* strip;
    const char* world;
};

// Indexed by stage minus one. Neighbouring stages share a world's sheets: stages 3 and 4 both read
// W2BASE.spr and W2ENEMY.spr.
constexpr std::array<SceneFiles, 6> STAGES { {
    { "WATER", "1" },
    { "", "1" },
    { "LAVA", "2" },
    { "", "2" },
    { "", "3" },
    { "", "3" },
} };

// A sample level: pits, ends, singles and middle variants of every kind.
constexpr int SAMPLE_MAP[7][10] = {
    { 1, 2, 10, 6, 0, 0, 4, 1, 11, 2 },
    { 3, 1, 12, 2, 7, 0, 8, 0, 4, 2 },
    { 1, 11, 2, 6, 0, 4, 1, 13, 10, 1 },
    { 2, 1, 7, 0, 9, 0, 3, 2, 1, 2 },
    { 1, 10, 2, 1, 5, 0, 0, 4, 12, 1 },
    { 2, 1, 11, 2, 1, 13, 2, 1, 10, 2 },
    { 1, 2, 1, 2, 1, 2, 1, 2, 1, 2 },
};

// The front buffer is filled only for stages 3 and 5, the same two that draw it; a change to one
// condition needs the other changed too.
struct Layers {
    ImageBuffer<FULL_PICTURE_CAPACITY> one, two, three;
    ImageBuffer<FRONT_PICTURE_CAPACITY> front;
};

// Goes by way of the work page and overwrites it. Clearing first keeps the previous picture from
// showing up in the grab where the new one does not cover the page.
void capture(const fs::path& file, std::span<uint8_t> buffer, int x2, int y2)
{
    display().clearPage();
    loadImageFile(file.string(), SCREEN);
    display().getImage(0, 0, x2, y2, buffer);
}

void drawPlayfield(int stage, const Layers& layers, const SpriteSheet& base, const SpriteSheet& enemies,
    const SpriteSheet& strip, const SpriteSheet& main, int scrollY, int bgScrollY)
{
    // The drawing order is the depth order, back to front. Layer three ignores the scroll and
    // stays put, while one and two move with bgScrollY and the level itself moves with scrollY.
    DisplayServices& d = display();
    d.clearPage();
    d.putImage(0, 0, layers.three.view(), PutMode::OPAQUE);
    d.putImage(0, float(74 - bgScrollY), layers.one.view(), PutMode::TRANSPARENT);
    d.putImage(0, float(-bgScrollY), layers.two.view(), PutMode::TRANSPARENT);
    // Eight rows, 6 pixels apart, alternate between frames 1 and 2. Each is shifted left by 37 * r
    // % 100 to break up the pattern: row 3 starts at -11, row 5 at -85.
    if (stage == 1 || stage == 3)
        for (int r = 0; r < 8; ++r)
            for (int i = 0; i < 5; ++i)
                d.putImage(float(i * 100 - 37 * r % 100),
                    float(102 + (stage == 3 ? 28 : 0) + 6 * r - bgScrollY + 74), frameImage(strip, 1 + r % 2),
                    PutMode::OPAQUE);
    // In stage 3 the front picture goes in before the level and so lies behind it; in stage 5 it
    // is drawn last and covers the figures.
    if (stage == 3)
        d.putImage(0, float(240 - bgScrollY), layers.front.view(), PutMode::TRANSPARENT);
    // Cells are 32 by 47 pixels and 0 is a gap. At scrollY 90, row 5 of column 1 is drawn at (32,
    // 145).
    for (int col = 0; col < 10; ++col)
        for (int row = 0; row < 7; ++row)
            if (SAMPLE_MAP[row][col])
                d.putImage(float(32 * col), float(47 * row - scrollY), frameImage(base, SAMPLE_MAP[row][col]),
                    PutMode::TRANSPARENT);
    // Odd stages use frame 14 and even ones frame 15.
    for (int col : { 1, 2, 8 })
        d.putImage(float(32 * col + 11), float(47 * 5 + 12 - scrollY), frameImage(base, 14 + (stage + 1) % 2),
            PutMode::TRANSPARENT);
    d.putImage(float(32 * 4 + 11), float(47 * 2 + 12 - scrollY), frameImage(base, 14 + (stage + 1) % 2),
        PutMode::TRANSPARENT);
    d.putImage(96, float(47 * 5 + 1 - scrollY), frameImage(main, 2), PutMode::TRANSPARENT);
    d.putImage(200, float(47 * 5 + 1 - scrollY), frameImage(enemies, 6), PutMode::TRANSPARENT);
    d.putImage(230, float(47 * 1 + 1 - scrollY), frameImage(enemies, 16), PutMode::TRANSPARENT);
    d.putImage(-2, float(150 - scrollY), frameImage(main, 11), PutMode::TRANSPARENT);
    d.putImage(0, float(242 - scrollY), frameImage(base, 16), PutMode::TRANSPARENT);
    d.putImage(288, float(242 - scrollY), frameImage(base, 23), PutMode::TRANSPARENT);
    d.putImage(286, float(248 - scrollY), frameImage(enemies, 23), PutMode::TRANSPARENT);
    if (stage == 5)
        d.putImage(120, float(256 - scrollY), layers.front.view(), PutMode::TRANSPARENT);
}

} // namespace

void writeScenePreviews(const fs::path& game, const fs::path& out)
{
    SpriteSheet main, base, enemies, strip;
    main.fileName = (game / "Graphic/MAIN.spr").string();
    loadSheet(main);
    for (int stage = 1; stage <= 6; ++stage) {
        const SceneFiles& files = STAGES[size_t(stage - 1)];
        // The prefix ends in the stage number and the layer number follows it, so layer 1 of stage
        // 3 is W31.bgr.
        std::string world = files.world, prefix = (game / "Graphic/W").string() + std::to_string(stage);
        base.fileName = (game / ("Graphic/W" + world + "BASE.spr")).string();
        enemies.fileName = (game / ("Graphic/W" + world + "ENEMY.spr")).string();
        // An empty strip name falls back to WATER, so there is a file name to load even for stages
        // that draw no strip.
        strip.fileName
            = (game / ("Graphic/" + std::string(*files.strip ? files.strip : "WATER") + ".spr")).string();
        loadSheet(base), loadSheet(enemies), loadSheet(strip);
        auto owned = std::make_unique<Layers>();
        Layers& layers = *owned;
        capture(prefix + "1.bgr", layers.one.span(), 319, 199);
        capture(prefix + "2.bgr", layers.two.span(), 319, 73);
        capture(prefix + "3.bgr", layers.three.span(), 319, 199);
        if (stage == 3 || stage == 5)
            capture(game / ("Graphic/W" + std::to_string(stage) + "FRONT.bgr"), layers.front.span(),
                stage == 3 ? 319 : 65, stage == 3 ? 13 : 36);
        // Has to follow the captures, which load other picture files, and precede the copying
        // below, which looks up the colours.
        loadPalette((game / "NORMAL.PAL").string());
        RgbImage scene { SCREEN_WIDTH * 2 + 4, SCREEN_HEIGHT, {} };
        scene.pixels.assign(size_t(scene.width * scene.height), 0xFFFFFF);
        // Each pair is scrollY, then bgScrollY. The first view puts the top row of the level at
        // -90 and shows its lower part; the second puts it at 29.
        const int views[2][2] = { { 90, 74 }, { -29, -54 } };
        for (int v = 0; v < 2; ++v) {
            drawPlayfield(stage, layers, base, enemies, strip, main, views[v][0], views[v][1]);
            // Page pixel SCREEN_WIDTH + 5 is row 1, column 5; in the second view it moves right by
            // SCREEN_WIDTH + 4, leaving a white gap of 4 pixels between the views.
            for (int i = 0; i < PAGE_SIZE; ++i)
                scene.pixels[size_t(
                    i / SCREEN_WIDTH * scene.width + v * (SCREEN_WIDTH + 4) + i % SCREEN_WIDTH)]
                    = display().shownColour(display().workPage()[size_t(i)]);
        }
        writePng((out / ("scene-stage" + std::to_string(stage) + ".png")).string(), scene, 2);
    }
}
