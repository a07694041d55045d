#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "display/sprite_frames.h"
#include "platform/binary_io.h"
#include "platform/display_services.h"
#include "shell/play_frame.h"
#include "stages/stage_catalogue.h"
#include "stages/stage_loading.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "support/shared_state.h"
#include "support/test_support.h"

// The playfield's picture on a data set in which every piece is one solid colour
// of its own, so that the colour of a pixel tells which piece is on top there.

namespace
{

// Layer k of stage s. Layers 1 and 2 are solid left of x 160 and transparent
// from it, so layer 3 shows through on the right.
constexpr uint8_t layerColour(int stage, int layer)
{
    return uint8_t(10 * stage + layer);
}
constexpr int HOLE_X = 160;
constexpr uint8_t VOLCANO_FRONT = 70; // W3FRONT.bgr
constexpr uint8_t LAKE_FRONT = 75; // W5FRONT.bgr
constexpr uint8_t WATER = 81; // frame 1 of WATER.spr, 82 its frame 2
constexpr uint8_t LAVA = 83; // frame 1 of LAVA.spr, 84 its frame 2
// Frame n of every base sheet: tiles 1..13 fill a map cell, the rest are 8 x 8.
constexpr uint8_t baseColour(int frame)
{
    return uint8_t(100 + frame);
}
constexpr int LAST_TILE = 13;
constexpr int SMALL_FRAME = 8;
// Strip pieces sit 100 apart in rows 6 apart: pieces of 100 x 6 make a band without gaps.
constexpr int STRIP_PIECE_WIDTH = 100;
constexpr int STRIP_PIECE_HEIGHT = 6;
constexpr int STRIP_BAND_HEIGHT = STRIP_ROWS * STRIP_PIECE_HEIGHT;

// The pictures' own palettes are all grey; the palette file never is (r + g = 63).
constexpr uint8_t PICTURE_GREY = 128;
int32_t paletteFileEntry(int i)
{
    return paletteValue(i & 63, 63 - (i & 63), i >> 2);
}

// The map of every stage: 10 x 6 cells, empty but for these tiles.
struct Cell {
    int column, row, tile;
};
constexpr Cell TILES[] = { { 0, 0, 1 }, { 9, 3, 2 }, { 1, 5, 3 }, { 7, 4, 4 }, { 4, 5, 5 } };
constexpr int MAP_LAST_COLUMN = 9;
constexpr int MAP_LAST_ROW = 5;

std::vector<uint8_t> solidFrame(int width, int height, uint8_t colour)
{
    std::vector<uint8_t> frame
        = imageBytesOf(width, height, std::vector<uint8_t>(size_t(width * height), colour));
    if (frame.size() % 2)
        frame.push_back(0);
    return frame;
}

void writeSheet(const std::string& name, const std::vector<std::vector<uint8_t>>& frames)
{
    std::vector<uint8_t> data;
    for (const std::vector<uint8_t>& frame : frames)
        data.insert(data.end(), frame.begin(), frame.end());
    writeFile(name, savedImage(data));
}

// A full-screen picture, `colour` left of `solidUpToX` and transparent from it,
// followed by its own palette.
void writePicture(const std::string& name, uint8_t colour, int solidUpToX = SCREEN_WIDTH)
{
    std::vector<uint8_t> pixels(PICTURE_DATA_BYTES, 0);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < solidUpToX; ++x)
            pixels[size_t(y * SCREEN_WIDTH + x)] = colour;
    std::vector<uint8_t> file = savedImage(pixels);
    for (int i = 0; i < PALETTE_SIZE; ++i)
        file.insert(file.end(), { PICTURE_GREY, PICTURE_GREY, PICTURE_GREY, 0 });
    writeFile(name, file);
}

void writeSolidColourStages()
{
    std::vector<std::vector<uint8_t>> base;
    for (int n = 1; n <= baseFrames::WEATHER; ++n)
        base.push_back(n <= LAST_TILE ? solidFrame(TILE_WIDTH, TILE_HEIGHT, baseColour(n))
                                      : solidFrame(SMALL_FRAME, SMALL_FRAME, baseColour(n)));
    for (const char* world : { "1", "2", "3" })
        writeSheet(std::string("Graphic/W") + world + "BASE.spr", base);
    writeSheet("Graphic/WATER.spr",
        { solidFrame(STRIP_PIECE_WIDTH, STRIP_PIECE_HEIGHT, WATER),
            solidFrame(STRIP_PIECE_WIDTH, STRIP_PIECE_HEIGHT, WATER + 1) });
    writeSheet("Graphic/LAVA.spr",
        { solidFrame(STRIP_PIECE_WIDTH, STRIP_PIECE_HEIGHT, LAVA),
            solidFrame(STRIP_PIECE_WIDTH, STRIP_PIECE_HEIGHT, LAVA + 1) });
    for (int s = 1; s <= STAGE_COUNT; ++s) {
        std::string prefix = "Graphic/W" + std::to_string(s);
        writePicture(prefix + "1.bgr", layerColour(s, 1), HOLE_X);
        writePicture(prefix + "2.bgr", layerColour(s, 2), HOLE_X);
        writePicture(prefix + "3.bgr", layerColour(s, 3));
    }
    writePicture("Graphic/W3FRONT.bgr", VOLCANO_FRONT);
    writePicture("Graphic/W5FRONT.bgr", LAKE_FRONT);

    ByteWriter palette;
    for (int i = 0; i < PALETTE_SIZE; ++i)
        palette.i32(paletteFileEntry(i));
    writeFile("NORMAL.PAL", palette.data());

    int map[MAP_LAST_ROW + 1][MAP_LAST_COLUMN + 1] {};
    for (const Cell& c : TILES)
        map[c.row][c.column] = c.tile;
    std::string text = std::to_string(MAP_LAST_COLUMN) + "," + std::to_string(MAP_LAST_ROW) + "\n";
    for (const auto& row : map)
        for (int tile : row)
            text += std::to_string(tile) + ",";
    for (int s = 1; s <= STAGE_COUNT; ++s)
        writeFile("Data/level" + std::to_string(s) + "map.dat", text);
}

// A new game started on `stage` as the menu starts one (strip placed, then the
// stage loaded), without the intro.
void startGameOn(int stage)
{
    resetSharedState();
    setSettingDefaults();
    settings.detailLevel = DetailLevel::FULL;
    game.stage = stage;
    initStripItems();
    loadStage(LOAD_RESTART);
}

// The moving pieces put where the probes expect them. All weather is cleared
// but two far particles falling 2 a frame from y 100: one over layer 1 (x 40),
// one over its hole (x 200); only stages 4 and 6 draw them.
void placeMovingPieces(int stage)
{
    for (int i = 1; i <= EFFECT_SLOTS; ++i)
        world.effects[i].active = 0;
    for (float x : { 40.0f, 200.0f }) {
        int slot = spawnEffect(EffectKind::FAR_WEATHER, x, 100, 500, 0, 0, 2);
        world.effects[slot].homeX = int32_t(x);
    }
    // Stage 2: two flyers standing still at x 284, half over the last-column
    // tile from x 288; the first flies behind the map, the second in front.
    if (stage == 2) {
        world.decorItems[1] = { .x = 284, .y = 144, .frame = 0, .layer = 2 };
        world.decorItems[2] = { .x = 284, .y = 170, .frame = 4, .layer = 1 };
    }
    // Stage 3: one smoke puff rising 1 a frame from y 100; the others, never
    // started, sit at y 0 above the screen.
    if (stage == 3)
        world.decorItems[1] = { .y = 100, .riseSpeed = 1 };
}

uint8_t pixelAt(int x, int y)
{
    return display().workPage()[size_t(y * SCREEN_WIDTH + x)];
}

struct Probe {
    int x, y;
    uint8_t colour;
    const char* what;
};

struct Scene {
    int stage;
    std::optional<float> heroY; // where the hero has moved since the load; else at its start
    std::vector<Probe> probes;
};

// bgScrollY = nearest((hero y - 228) / 2) + 74, 74 from hero y 228 on: layer 2
// (74 rows) is drawn from -bgScrollY, layer 1 from 74 - bgScrollY, a strip row
// at y from y + 74 - bgScrollY. Map row r is at 47 r - scrollY, column c at 32 c.
const Scene SCENES[] = {
    // Stage 1, hero at 142: bgScrollY 31, scrollY 42. Water rows 102..149 show at 145..192.
    { 1, std::nullopt,
        {
            { 80, 42, layerColour(1, 2), "layer 2, its last row on screen (73 - 31)" },
            { 80, 43, layerColour(1, 1), "layer 1, its first row (74 - 31)" },
            { 200, 20, layerColour(1, 3), "layer 3 through the holes of both" },
            { 200, 144, layerColour(1, 3), "above the water" },
            { 200, 145, WATER, "the water's top row" },
            { 80, 192, WATER, "the water's last row, over layer 1" },
            { 200, 193, layerColour(1, 3), "below the water" },
            { 240, 170, baseColour(4), "tile (7,4) at 146..192, over the water" },
            { 300, 122, baseColour(2), "tile (9,3) of the last column, at 99..145" },
            { 48, 196, baseColour(3), "tile (1,5) of the last row, at 193..199" },
        } },
    // Stage 2, hero at 236: bgScrollY 74 (layer 2 above the screen), scrollY 90.
    { 2, std::nullopt,
        {
            { 80, 0, layerColour(2, 1), "layer 1 from row 0" },
            { 200, 120, layerColour(2, 3), "no water on stage 2, though the new game placed it" },
            { 300, 74, baseColour(2), "tile (9,3) of the last column, at 51..97" },
            { 48, 168, baseColour(3), "tile (1,5) of the last row, at 145..191" },
            { 285, 73, baseColour(37), "the flyer behind, at 144 - bgScrollY = 70" },
            { 290, 73, baseColour(2), "the tile over the flyer behind" },
            { 290, 83, baseColour(41), "the flyer in front, at 170 - scrollY = 80, over the tile" },
        } },
    // Stage 3, the hero dropped to 228: bgScrollY 74, while scrollY still stands at
    // -29 from its start at y 1. Lava rows 130..177 show at 130..177; the front
    // piece (320 x 14) at 74 + 166 - bgScrollY = 166..179; the smoke at 99 - 74 = 25.
    { 3, 228.0f,
        {
            { 80, 100, layerColour(3, 1), "layer 1" },
            { 200, 100, layerColour(3, 3), "layer 3" },
            { 200, 129, layerColour(3, 3), "above the lava" },
            { 200, 130, LAVA, "the lava's top row" },
            { 200, 166, VOLCANO_FRONT, "the front piece's top row, over the lava" },
            { 80, 179, VOLCANO_FRONT, "the front piece's last row" },
            { 200, 180, layerColour(3, 3), "below the front piece" },
            { 300, 175, baseColour(2), "tile (9,3) at 170..216, over the front piece" },
            { 16, 50, baseColour(1), "tile (0,0) at 29..75" },
            { 74, 28, baseColour(baseFrames::SMOKE), "the smoke, over layer 1" },
        } },
    // Stage 4, hero at 189: bgScrollY nearest(-19.5) + 74 = 54, scrollY 89. The far
    // rain falls 2 before it is drawn: rows 102..109, behind the layers.
    { 4, std::nullopt,
        {
            { 80, 19, layerColour(4, 2), "layer 2, its last row on screen (73 - 54)" },
            { 80, 20, layerColour(4, 1), "layer 1, its first row (74 - 54)" },
            { 44, 105, layerColour(4, 1), "layer 1 over the rain at x 40" },
            { 204, 105, baseColour(baseFrames::WEATHER), "the rain at x 200, over layer 3" },
            { 300, 75, baseColour(2), "tile (9,3) of the last column, at 52..98" },
            { 48, 170, baseColour(3), "tile (1,5) of the last row, at 146..192" },
        } },
    // Stage 5, hero at 236: bgScrollY 74, scrollY 90. The front piece (66 x 37) at
    // (120, 74 + 182 - scrollY = 166), in front of tile (4,5) at 145..191.
    { 5, std::nullopt,
        {
            { 80, 100, layerColour(5, 1), "layer 1" },
            { 200, 100, layerColour(5, 3), "layer 3" },
            { 140, 160, baseColour(5), "tile (4,5) above the front piece" },
            { 140, 170, LAKE_FRONT, "the front piece over tile (4,5)" },
            { 170, 165, layerColour(5, 3), "above the front piece" },
            { 170, 166, LAKE_FRONT, "the front piece's top row" },
            { 185, 199, LAKE_FRONT, "the front piece's last column (120 + 65)" },
            { 186, 199, layerColour(5, 3), "right of the front piece" },
            { 300, 74, baseColour(2), "tile (9,3) of the last column, at 51..97" },
            { 48, 168, baseColour(3), "tile (1,5) of the last row, at 145..191" },
        } },
    // Stage 6, hero at 142: as stage 1, bgScrollY 31 and scrollY 42. The far snow
    // falls 2 and drifts 1 left before it is drawn: at 39..46 and 199..206, rows
    // 102..109, in front of the layers.
    { 6, std::nullopt,
        {
            { 80, 42, layerColour(6, 2), "layer 2, its last row on screen" },
            { 80, 43, layerColour(6, 1), "layer 1, its first row" },
            { 44, 105, baseColour(baseFrames::WEATHER), "the snow at x 40, over layer 1" },
            { 204, 105, baseColour(baseFrames::WEATHER), "the snow at x 200, over layer 3" },
            { 200, 160, layerColour(6, 3), "no lava on stage 6, though the new game placed it" },
            { 240, 170, baseColour(4), "tile (7,4) at 146..192" },
            { 300, 122, baseColour(2), "tile (9,3) of the last column, at 99..145" },
            { 48, 196, baseColour(3), "tile (1,5) of the last row, at 193..199" },
        } },
};

class PlayfieldPicture : public SharedStateTest
{
protected:
    TempFolder folder;
    InstalledDisplay screen;

    void SetUp() override
    {
        SharedStateTest::SetUp();
        writeSolidColourStages();
    }
};

} // namespace

TEST_F(PlayfieldPicture, EachStageShowsItsPiecesInDrawingOrder)
{
    for (const Scene& scene : SCENES) {
        SCOPED_TRACE("stage " + std::to_string(scene.stage));
        startGameOn(scene.stage);
        if (scene.heroY)
            world.hero.y = *scene.heroY;
        placeMovingPieces(scene.stage);
        playFrame();
        for (const Probe& p : scene.probes)
            EXPECT_EQ(int(pixelAt(p.x, p.y)), int(p.colour)) << "(" << p.x << "," << p.y << "): " << p.what;
    }
}

TEST_F(PlayfieldPicture, EachStageEndsItsLoadOnThePaletteFile)
{
    for (int stage = 1; stage <= STAGE_COUNT; ++stage) {
        startGameOn(stage);
        int differing = 0;
        for (int i = 0; i < PALETTE_SIZE; ++i)
            differing += display().paletteEntry(i) != paletteFileEntry(i);
        EXPECT_EQ(differing, 0) << "stage " << stage << ": entries still as its pictures set them";
    }
}

// A game from stage 1 on: the new game places the strip, each load may move it.
// The hero stands at 228, so bgScrollY is 74 and a strip row at y shows at y.
// Column x 200 is layer 3 but for the strip, down to the stage 3 front piece at 166.
TEST_F(PlayfieldPicture, TheStripShowsAtEachStagesHeightThroughAGame)
{
    struct Step {
        int stage;
        uint8_t strip;
        int top; // 0: no strip
    };
    const Step steps[] = { { 1, WATER, 102 }, { 2, 0, 0 }, { 3, LAVA, 130 } };
    startGameOn(1);
    for (const Step& step : steps) {
        if (step.stage != 1) {
            game.stage = step.stage;
            loadStage(LOAD_RESTART);
        }
        world.hero.y = 228;
        playFrame();
        for (int y = 90; y < 166; ++y) {
            bool inBand = step.top > 0 && y >= step.top && y < step.top + STRIP_BAND_HEIGHT;
            uint8_t expected = inBand ? step.strip : layerColour(step.stage, 3);
            ASSERT_EQ(int(pixelAt(200, y)), int(expected)) << "stage " << step.stage << ", row " << y;
        }
    }
}
