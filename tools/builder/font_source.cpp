// The font's text source: glyph rows read into the font file's frames.
#include "font_source.h"

#include <sstream>

namespace
{

constexpr int GLYPH_ROWS = 8;
constexpr int FIRST_CODE = 32;
constexpr int LAST_CODE = 127;

// Glyph rows hold only legend characters; anything else starting with '#' is a comment.
bool isGlyphRow(const std::string& word)
{
    return word.find_first_not_of(".#+o") == std::string::npos;
}

} // namespace

std::vector<Frame> parseFontSource(const std::string& text, const NamedPalette& palette)
{
    // Rewritten as a sprite source, so one parser checks both kinds of file.
    std::ostringstream sprite;
    sprite << "legend F font_face\nlegend E font_edge\nlegend o font_cell\n";
    std::istringstream lines(text);
    std::string line;
    // expected is the code the next glyph must have, so the block being read is expected - 1.
    int expected = FIRST_CODE, frameNumber = 0, rows = 0;
    bool marker = false;
    auto closeGlyph = [&]() {
        // Only glyphs have a fixed height here; the marker's rows are not counted against
        // GLYPH_ROWS.
        if (frameNumber > 0 && !marker && rows != GLYPH_ROWS)
            throw BuildError { "font: glyph " + std::to_string(expected - 1) + " has " + std::to_string(rows)
                + " rows, not 8" };
        rows = 0;
    };
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first))
            continue;
        // Decides what a line such as "########" means: a pixel row while the glyph has fewer than
        // eight rows, a comment after that. The marker has no such limit, so there it is always a
        // row.
        bool inBlock = frameNumber > 0 && (marker || rows < GLYPH_ROWS);
        if (inBlock && isGlyphRow(first)) {
            for (char& c : first)
                c = c == '#' ? 'F' : c == '+' ? 'E' : c;
            sprite << first << "\n";
            ++rows;
            continue;
        }
        if (first[0] == '#')
            continue;
        if (first == "glyph" || first == "marker") {
            closeGlyph();
            int code = -1;
            // Glyphs must come in code order without gaps or repeats, and none may follow the
            // marker.
            if (first == "glyph" && (!(words >> code) || code != expected || marker))
                throw BuildError { "font: expected glyph " + std::to_string(expected) };
            if (first == "marker" && expected != LAST_CODE + 1)
                throw BuildError { "font: the marker comes after glyph 127" };
            marker = first == "marker";
            ++expected;
            // Frames count from 1, so glyph 32 becomes frame 1, glyph 127 frame 96 and the marker
            // frame 97.
            sprite << "frame " << ++frameNumber << "\n";
            continue;
        }
        throw BuildError { "font: unexpected line '" + line + "'" };
    }
    // The last block has no header after it to trigger its row check.
    closeGlyph();
    // A marker is accepted only after glyph 127, so having seen one proves that the whole range
    // came before it.
    if (!marker)
        throw BuildError { "font: glyphs 32..127 and the marker are all needed" };
    return parseSpriteSource(sprite.str(), palette, "font");
}
