// niblo-preview GAME_DIR OUT_DIR: PNG contact sheets of every sheet, picture and
// palette in a game folder, four times enlarged, for a person to look at.
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "display/image_file.h"
#include "display/palette.h"
#include "display/sheet_file.h"
#include "platform/headless/headless_display.h"
#include "png_file.h"
#include "scene_preview.h"

namespace
{

namespace fs = std::filesystem;

// Renders sheets, background pictures and palettes into RGB pictures and saves them as PNGs.
// Everything goes through the global display, so the headless one must be installed before any
// palette or file is loaded. Palette indices become colours while a picture is built, so the
// palette in force at that moment decides how it looks. A PNG that cannot be written is reported
// and the run goes on.
constexpr int SCALE = 4;
constexpr int SHEET_COLUMNS = 10;
constexpr uint32_t CHECKER[2] = { 0x303038, 0x484850 };

uint32_t colourOf(uint8_t index)
{
    return display().shownColour(index);
}

// A frame is shown as the game can draw it: at most a screen of it.
constexpr int CELL_WIDTH_LIMIT = SCREEN_WIDTH + 4;
constexpr int CELL_HEIGHT_LIMIT = SCREEN_HEIGHT + 4;

// Frames left to right, ten to a row, over a checker that shows transparency. A
// frame with no pixels, however large it claims to be, takes no room.
RgbImage sheetContact(const SpriteSheet& sheet)
{
    int frames = sheet.lastFrameIndex + 1, cellW = 8, cellH = 8;
    // Frames are numbered from 1. This first pass finds one cell size that suits the whole sheet;
    // the 4 added pixels leave a border of 2 on each side.
    for (int n = 1; n <= frames; ++n) {
        ImageView f = frameImage(sheet, n);
        if (!f.valid() || f.width() == 0 || f.height() == 0)
            continue;
        cellW = std::max(cellW, std::min(f.width() + 4, CELL_WIDTH_LIMIT));
        cellH = std::max(cellH, std::min(f.height() + 4, CELL_HEIGHT_LIMIT));
    }
    // Rounds up, so 23 frames take 3 rows. A sheet without frames still gets one row, as writePng
    // refuses a picture of no height.
    int rows = std::max(1, (frames + SHEET_COLUMNS - 1) / SHEET_COLUMNS);
    RgbImage out { cellW * SHEET_COLUMNS, cellH * rows, {} };
    out.pixels.resize(size_t(out.width * out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels[size_t(y * out.width + x)] = CHECKER[(x / 4 + y / 4) % 2];
    for (int n = 1; n <= frames; ++n) {
        ImageView f = frameImage(sheet, n);
        // Frame 12 lands in the second column of the second row, 2 pixels inside its cell.
        int ox = (n - 1) % SHEET_COLUMNS * cellW + 2, oy = (n - 1) / SHEET_COLUMNS * cellH + 2;
        // Larger frames are cropped to the cell less its border, so they cannot run into a
        // neighbour or past the picture. Index 0 is left out to let the checker show.
        for (int y = 0; f.valid() && y < f.height() && y < cellH - 4; ++y)
            for (int x = 0; x < f.width() && x < cellW - 4; ++x)
                if (uint8_t p = f.pixels()[y * f.width() + x])
                    out.pixels[size_t((oy + y) * out.width + ox + x)] = colourOf(p);
    }
    return out;
}

RgbImage pagePicture()
{
    RgbImage out { SCREEN_WIDTH, SCREEN_HEIGHT, {} };
    for (uint8_t p : display().workPage())
        out.pixels.push_back(colourOf(p));
    return out;
}

RgbImage paletteSwatch()
{
    // A grid of 16 by 16 squares, 8 pixels each, with index 0 at the top left: pixel (20, 9) shows
    // index 1 * 16 + 2 = 18.
    RgbImage out { 16 * 8, 16 * 8, {} };
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels.push_back(colourOf(uint8_t(y / 8 * 16 + x / 8)));
    return out;
}

void save(const std::string& name, const RgbImage& image)
{
    if (!writePng(name, image, SCALE))
        std::cerr << "niblo-preview: could not write " << name << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: niblo-preview GAME_DIR OUT_DIR\n";
        return 2;
    }
    HeadlessDisplay headless(0, 1, {}, {});
    installDisplay(&headless);
    fs::path game = argv[1], out = argv[2];
    fs::create_directories(out);
    loadPalette((game / "NORMAL.PAL").string());
    save((out / "palette-normal.png").string(), paletteSwatch());
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(game))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // Directory iteration has no set order; sorting makes each run handle the files in the same
    // one.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string ext = file.extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        // The old extension stays in the name, so a sheet and a picture with the same stem get
        // separate PNGs.
        std::string name = out / (file.filename().string() + ".png");
        if (ext == ".spr" || ext == ".fnt") {
            SpriteSheet sheet;
            sheet.fileName = file.string();
            loadSheet(sheet);
            save(name, sheetContact(sheet));
        } else if (ext == ".bgr") {
            display().clearPage();
            loadImageFile(file.string(), SCREEN);
            save(name, pagePicture());
            // Puts the normal palette back whatever the picture's loading did to it, so later
            // sheets are not coloured by the picture before them.
            loadPalette((game / "NORMAL.PAL").string());
        }
    }
    writeScenePreviews(game, out);
    loadPalette((game / "BRIGHT.PAL").string());
    save((out / "palette-bright.png").string(), paletteSwatch());
    return 0;
}
