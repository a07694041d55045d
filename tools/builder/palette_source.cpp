// The palette's named ramps, and the palette files written from them.
#include "palette_source.h"

#include <cmath>
#include <sstream>

#include "platform/binary_io.h"
#include "platform/image_layout.h"

namespace
{

// Reads the three channels as one hex number. The length test refuses shorthand such as #FFF, and
// the error quotes both the word and its line.
Rgb parseHex(const std::string& word, int line)
{
    unsigned value = 0;
    if (word.size() != 7 || word[0] != '#' || std::sscanf(word.c_str() + 1, "%6x", &value) != 1)
        throw BuildError { "palette line " + std::to_string(line) + ": '" + word + "' is not #RRGGBB" };
    // The casts keep the low 8 bits, so #FF8000 splits into 255, 128 and 0.
    return { uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value) };
}

// Colour i of n spread evenly over the stops, which must number at least two. With 3 stops and n =
// 5, i = 3 gives t = 1.5, halfway between the second and third stop.
Rgb interpolate(const std::vector<Rgb>& stops, int i, int n)
{
    double t = n == 1 ? 0.0 : double(i) / double(n - 1) * double(stops.size() - 1);
    // The last colour has t equal to the last stop's index; the cap keeps k + 1 in range, and f =
    // 1 then lands exactly on that stop.
    size_t k = std::min(size_t(t), stops.size() - 2);
    double f = t - double(k);
    auto mix = [f](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (b - a) * f)); };
    return { mix(stops[k].r, stops[k + 1].r), mix(stops[k].g, stops[k + 1].g),
        mix(stops[k].b, stops[k + 1].b) };
}

// The 0..63 level nearest a 0..255 one after the gamma.
int levelOf(uint8_t v, double gamma)
{
    return int(std::lround(63.0 * std::pow(v / 255.0, gamma)));
}

} // namespace

uint8_t NamedPalette::operator[](const std::string& name) const
{
    // Looks up with find, since the map's own [] would add a missing name instead of reporting it.
    auto found = indexOf.find(name);
    if (found == indexOf.end())
        throw BuildError { "no palette colour named '" + name + "'" };
    return found->second;
}

NamedPalette parsePalette(const std::string& text)
{
    NamedPalette palette;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    auto add = [&](const std::string& name, Rgb colour) {
        // Checked before the cast below, where a count of 256 would wrap to index 0.
        if (palette.count >= 256)
            throw BuildError { "palette: more than 256 colours at line " + std::to_string(lineNumber) };
        // A name's index is its place in the file order. Ramp colours share this map, so "ramp sky
        // 3" clashes with a separate colour called sky2.
        if (!palette.indexOf.emplace(name, uint8_t(palette.count)).second)
            throw BuildError { "palette: colour '" + name + "' named twice" };
        palette.colours[size_t(palette.count++)] = colour;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#')
            continue;
        if (first != "ramp") {
            std::string hex;
            words >> hex;
            add(first, parseHex(hex, lineNumber));
            continue;
        }
        std::string name, word;
        int n = 0;
        words >> name >> n;
        std::vector<Rgb> stops;
        while (words >> word)
            stops.push_back(parseHex(word, lineNumber));
        // A count that isn't a number leaves n at 0 and stops the stream, so it ends up here too.
        if (n < 1 || stops.size() < 2)
            throw BuildError { "palette line " + std::to_string(lineNumber)
                + ": a ramp needs a count and two stops" };
        for (int i = 0; i < n; ++i)
            add(name + std::to_string(i + 1), interpolate(stops, i, n));
    }
    return palette;
}

std::vector<uint8_t> encodePaletteFile(const NamedPalette& palette, double gamma)
{
    ByteWriter out;
    // Writes all 256 entries whatever the count; the ones no name uses stay black.
    for (const Rgb& c : palette.colours)
        out.i32(paletteValue(levelOf(c.r, gamma), levelOf(c.g, gamma), levelOf(c.b, gamma)));
    return out.data();
}

Rgb shownRgb(Rgb colour, double gamma)
{
    // Goes through the 6-bit level on purpose, so colours the display can't tell apart come out
    // equal: at gamma 1, 128 and 129 both become level 32.
    auto shown = [gamma](uint8_t v) { return uint8_t(level8(levelOf(v, gamma))); };
    return { shown(colour.r), shown(colour.g), shown(colour.b) };
}
