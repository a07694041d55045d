// niblo-assets SOURCES GAME_DIR [ICON_DIR]: writes every data file of the game from
// the text sources, and the desktop icons. The same sources always give the same bytes.
// niblo-assets --digest GAME_DIR: the data's digest, as a recording made on it names
// it, for the page, which cannot read all its data before its first recording.
#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string_view>

#include "font_source.h"
#include "hero_icon.h"
#include "palette_source.h"
#include "pictures/pictures.h"
#include "pixel_art.h"
#include "platform/binary_io.h"
#include "platform/recording_files.h"
#include "platform/text.h"
#include "png_writer.h"
#include "screens/highscore_file.h"
#include "sound/sound_build.h"

namespace
{

namespace fs = std::filesystem;

// The gamma for BRIGHT.PAL; NORMAL.PAL is encoded from the same colours with 1.0.
constexpr double BRIGHT_GAMMA = 0.8;

// The folders are created first, so callers can name nested outputs in an empty target directory.
// A failed write becomes a BuildError, which main reports with status 1.
void writeOutput(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    fs::create_directories(path.parent_path());
    if (!writeFileBytes(path.string(), bytes))
        throw BuildError { "cannot write " + path.string() };
}

void writeText(const fs::path& path, const std::string& text)
{
    // The bytes go through as they are, so the "\r\n" given for setup.dat is not altered here.
    writeOutput(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Every assets/sprites/NAME.txt becomes Graphic/NAME.spr; pictures may draw with them.
void buildSheets(const fs::path& sources, const fs::path& game, ArtContext& art)
{
    std::vector<fs::path> files;
    if (fs::exists(sources / "sprites"))
        for (const fs::directory_entry& entry : fs::directory_iterator(sources / "sprites"))
            if (entry.path().extension() == ".txt")
                files.push_back(entry.path());
    // A directory is listed in no fixed order; sorting makes the sheets parse in the same order on
    // each machine, so with several bad sources the same one is reported first.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string stem = file.stem().string();
        // The sheet is stored under its file stem before it is written, because the pictures and
        // the icons look it up by that name later in the build.
        art.sheets[stem] = parseSpriteSource(readSourceText(file), art.palette, file.filename().string());
        writeOutput(game / "Graphic" / (stem + ".spr"), encodeSheet(art.sheets[stem]));
    }
}

void buildPictures(const fs::path& game, const ArtContext& art)
{
    std::vector<PictureEntry> pictures = stagePictures();
    for (const PictureEntry& entry : screenPictures())
        pictures.push_back(entry);
    for (const PictureEntry& entry : pictures) {
        Frame picture = entry.draw(art);
        // Checked before encoding, so a picture drawn at a wrong size stops the build with its
        // file name instead of reaching the game.
        if (picture.width != 320 || picture.height != 200)
            throw BuildError { std::string(entry.file) + ": a picture is 320 x 200" };
        writeOutput(game / entry.file, encodePicture(picture.pixels, art.palette));
    }
}

// "NAME,SCORE" lines, best first, become the scrambled highscore file.
void buildHighscores(const fs::path& sources, const fs::path& game)
{
    std::istringstream lines(readSourceText(sources / "text/highscores.txt"));
    std::array<std::string, HIGHSCORE_SLOTS> names;
    std::array<int32_t, HIGHSCORE_SLOTS> scores {};
    std::string line;
    int rank = 0;
    while (std::getline(lines, line) && rank < HIGHSCORE_SLOTS) {
        // The last comma separates the score, so a name may hold commas itself: "A,B,500" gives
        // the name "A,B" and the score 500.
        size_t comma = line.rfind(',');
        // Blank lines, comments and lines without a comma do not use up a rank. The ranks follow
        // the order of the lines; nothing here sorts the scores.
        if (line.empty() || line[0] == '#' || comma == std::string::npos)
            continue;
        names[size_t(rank)] = line.substr(0, comma);
        scores[size_t(rank++)] = std::stoi(line.substr(comma + 1));
    }
    // Too few entries stop the build, while lines after the last slot is filled are not read.
    if (rank != HIGHSCORE_SLOTS)
        throw BuildError { "text/highscores.txt: four NAME,SCORE lines are needed" };
    writeOutput(game / "data/hs.DAT", encodeHighscoreFile(names, scores));
}

// The hero standing happy, in the hicolor theme's layout: NxN/apps/niblo.png.
void buildIcons(const ArtContext& art, const fs::path& icons)
{
    // Counted from 1 like the frames of ArtContext::frame, hence the - 1 at the lookup below; the
    // sheet must hold at least 13 frames.
    constexpr size_t HAPPY_HERO = 13;
    const std::vector<Frame>& main = art.sheets.at("MAIN");
    if (main.size() < HAPPY_HERO)
        throw BuildError { "sprites/MAIN.txt: the icon's frame is missing" };
    for (int size : ICON_SIZES) {
        std::string folder = std::to_string(size) + "x" + std::to_string(size);
        writeOutput(icons / folder / "apps/niblo.png",
            encodeRgbaPng(size, size, iconPixels(main[HAPPY_HERO - 1], art.palette, size)));
    }
}

// The order matters. The palette comes first because the font and the sprites are parsed with it;
// the font and the sheets must be in art before buildPictures, whose pictures may draw with them;
// the icons need the MAIN sheet. Files are written along the way, so those finished before an
// error stay on disk.
void build(const fs::path& sources, const fs::path& game, const fs::path& icons)
{
    NamedPalette palette = parsePalette(readSourceText(sources / "palette.txt"));
    writeOutput(game / "NORMAL.PAL", encodePaletteFile(palette, 1.0));
    writeOutput(game / "BRIGHT.PAL", encodePaletteFile(palette, BRIGHT_GAMMA));
    // art keeps a reference to palette, not a copy, so palette has to outlive it.
    ArtContext art { palette, {} };
    art.sheets["FONT"] = parseFontSource(readSourceText(sources / "font/pfont1.txt"), palette);
    writeOutput(game / "PFONT1.FNT", encodeSheet(art.sheets["FONT"]));
    buildSheets(sources, game, art);
    buildPictures(game, art);
    // A window, and the 2 ms sleep after each frame.
    writeText(game / "data/setup.dat", "0,0,0\r\n");
    buildHighscores(sources, game);
    writeText(game / "data/alphabet.DAT", readSourceText(sources / "text/alphabet.DAT"));
    writeText(game / "README.TXT", readSourceText(sources / "text/README.TXT"));
    // Each level keeps its own file name, so the listing order has no effect on the result.
    for (const fs::directory_entry& level : fs::directory_iterator(sources / "levels"))
        writeText(game / "data" / level.path().filename(), readSourceText(level.path()));
    for (const SoundFile& sound : buildSounds(sources / "sound"))
        writeOutput(game / "data/sound" / sound.name, sound.bytes);
    if (!icons.empty())
        buildIcons(art, icons);
}

} // namespace

int main(int argc, char** argv)
{
    // Tested before the argument count, since a plain build with SOURCES and GAME_DIR also has
    // argc 3 and would otherwise take "--digest" for a source folder.
    if (argc == 3 && std::string_view(argv[1]) == "--digest") {
        std::cout << hex64(dataFolderDigest(argv[2], HIGHSCORE_FILE)) << "\n";
        return 0;
    }
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: niblo-assets SOURCES GAME_DIR [ICON_DIR]\n"
                     "       niblo-assets --digest GAME_DIR\n";
        // Status 2 marks a wrong command line; a build that fails returns 1.
        return 2;
    }
    try {
        build(argv[1], argv[2], argc == 4 ? argv[3] : "");
    } catch (const BuildError& error) {
        std::cerr << "niblo-assets: " << error.message << "\n";
        return 1;
    } catch (const fs::filesystem_error& error) {
        std::cerr << "niblo-assets: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
