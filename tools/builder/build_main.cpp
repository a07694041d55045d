// niblo-assets SOURCES GAME_DIR: writes every data file of the game from the text
// sources. The same sources always give the same bytes.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "font_source.h"
#include "palette_source.h"
#include "pixel_art.h"
#include "placeholder_art.h"
#include "platform/binary_io.h"

namespace
{

namespace fs = std::filesystem;

constexpr double BRIGHT_GAMMA = 0.8;

std::string readSource(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw BuildError { "cannot read " + path.string() };
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeOutput(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    fs::create_directories(path.parent_path());
    if (!writeFileBytes(path.string(), bytes))
        throw BuildError { "cannot write " + path.string() };
}

void writeText(const fs::path& path, const std::string& text)
{
    writeOutput(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void build(const fs::path& sources, const fs::path& game)
{
    NamedPalette palette = parsePalette(readSource(sources / "palette.txt"));
    writeOutput(game / "NORMAL.PAL", encodePaletteFile(palette, 1.0));
    writeOutput(game / "BRIGHT.PAL", encodePaletteFile(palette, BRIGHT_GAMMA));
    writeOutput(
        game / "PFONT1.FNT", encodeSheet(parseFontSource(readSource(sources / "font/pfont1.txt"), palette)));
    writeOutput(game / "Graphic/MAIN.spr", encodeSheet(placeholderMainSheet(palette)));
    writeOutput(game / "Graphic/MMENU.bgr", encodePicture(placeholderMenuPicture(palette), palette));
    // A window, and the 2 ms sleep after each frame.
    writeText(game / "data/setup.dat", "0,0,0\r\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: niblo-assets SOURCES GAME_DIR\n";
        return 2;
    }
    try {
        build(argv[1], argv[2]);
    } catch (const BuildError& error) {
        std::cerr << "niblo-assets: " << error.message << "\n";
        return 1;
    } catch (const fs::filesystem_error& error) {
        std::cerr << "niblo-assets: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
