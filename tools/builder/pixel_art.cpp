// Sprites from their text grids, and the sheet and picture files they go into.
#include "pixel_art.h"

#include <sstream>

#include "display/image_file.h"
#include "platform/binary_io.h"
#include "platform/image_layout.h"

namespace
{

// State of one parse. Rows pile up in `rows` until finishFrame turns them into a Frame, and
// directives change the legend or add repeats to `frames`. Frame N of the source is `frames[N -
// 1]`. The palette and file name are held by reference, so both must outlive the parser.
struct SourceParser {
    SourceParser(const NamedPalette& p, const std::string& f)
        : palette(p)
        , file(f)
    {
    }

    const NamedPalette& palette;
    const std::string& file;
    std::map<char, uint8_t> legend { { '.', 0 } };
    std::vector<Frame> frames;
    // The grid now being gathered; empty means that no frame is open.
    std::vector<std::string> rows;
    int lineNumber = 0;

    [[noreturn]] void fail(const std::string& why) const
    {
        throw BuildError { file + ":" + std::to_string(lineNumber) + ": " + why };
    }

    // Turns the gathered rows into a frame whose width is that of the first row. With no rows it
    // does nothing, so blank lines in a row add no empty frames. An error carries the line that
    // ended the grid, not the faulty row.
    void finishFrame()
    {
        if (rows.empty())
            return;
        Frame frame = blankFrame(int(rows[0].size()), int(rows.size()));
        for (int y = 0; y < frame.height; ++y) {
            // Checked before the columns are read: a shorter row would otherwise be indexed past
            // its end.
            if (int(rows[size_t(y)].size()) != frame.width)
                fail("frame " + std::to_string(frames.size() + 1) + ": rows of different widths");
            for (int x = 0; x < frame.width; ++x) {
                auto colour = legend.find(rows[size_t(y)][size_t(x)]);
                if (colour == legend.end())
                    fail(std::string("no legend for '") + rows[size_t(y)][size_t(x)] + "'");
                frame.at(x, y) = colour->second;
            }
        }
        frames.push_back(std::move(frame));
        rows.clear();
    }

    const Frame& earlier(int n) const
    {
        if (n < 1 || size_t(n) > frames.size())
            fail("frame " + std::to_string(n) + " does not exist yet");
        return frames[size_t(n - 1)];
    }

    void directive(std::istringstream& words, const std::string& keyword)
    {
        // The open grid is closed first, so that its rows use the legend as it stood above this
        // line and the count below includes it.
        finishFrame();
        if (keyword == "legend") {
            std::string symbol, name;
            words >> symbol >> name;
            if (symbol.size() != 1 || name.empty())
                fail("legend needs a character and a colour name");
            legend[symbol[0]] = palette[name];
            return;
        }
        int n = 0;
        words >> n;
        // This only checks the number; the rows that follow make the frame. After two frames only
        // "frame 3" passes, and a missing number reads as 0 and fails.
        if (keyword == "frame" && n != int(frames.size()) + 1)
            fail("frame " + std::to_string(n) + " out of order");
        if (keyword == "copy")
            frames.push_back(earlier(n));
        if (keyword == "mirror")
            frames.push_back(mirrored(earlier(n)));
    }
};

} // namespace

Frame blankFrame(int width, int height)
{
    Frame frame { width, height, {} };
    frame.pixels.assign(size_t(width * height), 0);
    return frame;
}

// Column x takes column width - 1 - x: in a frame 20 wide, column 0 gets column 19.
Frame mirrored(const Frame& frame)
{
    Frame out = frame;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            out.at(x, y) = frame.at(frame.width - 1 - x, y);
    return out;
}

std::vector<Frame> parseSpriteSource(
    const std::string& text, const NamedPalette& palette, const std::string& file)
{
    SourceParser parser(palette, file);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        ++parser.lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string keyword;
        // A blank or '#' line also ends a grid, so no row can start with '#'.
        if (!(words >> keyword) || keyword[0] == '#') {
            parser.finishFrame();
            continue;
        }
        if (keyword == "legend" || keyword == "frame" || keyword == "copy" || keyword == "mirror")
            parser.directive(words, keyword);
        else
            parser.rows.push_back(keyword);
    }
    // The last grid may have no line after it to close it.
    parser.finishFrame();
    return parser.frames;
}

std::vector<uint8_t> encodeSheet(const std::vector<Frame>& frames)
{
    ByteWriter data;
    for (const Frame& frame : frames) {
        data.u16(imageHeaderWord(frame.width));
        data.u16(uint16_t(frame.height));
        data.bytes(frame.pixels);
        // A 5 by 3 frame takes 4 + 15 = 19 bytes, so one zero byte brings the next frame to an
        // even offset.
        if (data.data().size() % 2)
            data.u8(0);
    }
    if (data.data().size() > 0xFFFF)
        throw BuildError { "a sheet holds at most 65535 bytes of frames" };
    return encodeSavedImage(data.data());
}

std::vector<uint8_t> encodePicture(const std::vector<uint8_t>& pixels, const NamedPalette& palette)
{
    if (pixels.size() != PICTURE_DATA_BYTES)
        throw BuildError { "a picture has 64000 pixels" };
    ByteWriter out;
    out.bytes(encodeSavedImage(pixels));
    // The loader keeps the top six bits of each level: the same colours as NORMAL.PAL.
    for (const Rgb& c : palette.colours) {
        Rgb shown = shownRgb(c, 1.0);
        out.u8(shown.r), out.u8(shown.g), out.u8(shown.b), out.u8(0);
    }
    return out.data();
}
