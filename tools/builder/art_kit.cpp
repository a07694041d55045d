// The art's own random numbers and noise.
#include "art_kit.h"

#include <algorithm>
#include <cmath>

// Adds a fixed odd step to the state and scrambles a copy of it; the scrambled value is never
// stored back, so the sequence depends on the seed alone. The upper 32 bits of the result are
// returned.
uint32_t ArtRandom::next()
{
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 32);
}

double ArtRandom::unit()
{
    // The divisor is 2^32, one more than the largest value of next(), so the result stays below 1.
    return next() / 4294967296.0;
}

int ArtRandom::range(int low, int high)
{
    // Since unit() stays below 1, high is reached but not passed: range(1, 6) with 0.99 gives 1 +
    // int(5.94) = 6. Needs low <= high.
    return low + int(unit() * double(high - low + 1));
}

namespace
{

// The fixed value of one lattice point. Negative coordinates wrap in the unsigned conversion, and
// dividing 24 bits by their maximum lets both 0 and 1 occur.
double hashUnit(int64_t x, int64_t y, uint32_t seed)
{
    uint64_t h
        = uint64_t(x) * 0x9E3779B97F4A7C15ull ^ uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^ seed * 0x165667B1ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return double(h & 0xFFFFFF) / double(0xFFFFFF);
}

// Flat at t = 0 and t = 1, so neighbouring noise cells meet without a crease; 0.25 becomes
// 0.15625.
double smooth(double t)
{
    return t * t * (3 - 2 * t);
}

} // namespace

double noise1(double x, uint32_t seed)
{
    // floor, not a cast, keeps cells even below zero: x = -0.25 lies in cell -1 at 0.75.
    double fx = std::floor(x);
    double t = smooth(x - fx);
    double a = hashUnit(int64_t(fx), 0, seed), b = hashUnit(int64_t(fx) + 1, 0, seed);
    return a + (b - a) * t;
}

double noise2(double x, double y, uint32_t seed)
{
    double fx = std::floor(x), fy = std::floor(y);
    double tx = smooth(x - fx), ty = smooth(y - fy);
    int64_t ix = int64_t(fx), iy = int64_t(fy);
    double a = hashUnit(ix, iy, seed), b = hashUnit(ix + 1, iy, seed);
    double c = hashUnit(ix, iy + 1, seed), d = hashUnit(ix + 1, iy + 1, seed);
    double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double fractal1(double x, int octaves, uint32_t seed)
{
    double sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i, x *= 2, weight *= 0.5) {
        // Each octave has twice the frequency, half the weight and a seed of its own. Dividing by
        // the total, 1.75 for three octaves, brings the sum back into [0, 1]; octaves must be at
        // least 1.
        sum += noise1(x, seed + uint32_t(i) * 131u) * weight;
        total += weight;
    }
    return sum / total;
}

double fractal2(double x, double y, int octaves, uint32_t seed)
{
    double sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i, x *= 2, y *= 2, weight *= 0.5) {
        sum += noise2(x, y, seed + uint32_t(i) * 131u) * weight;
        total += weight;
    }
    return sum / total;
}

std::vector<uint8_t> ramp(const NamedPalette& palette, const std::string& name, int from, int to)
{
    std::vector<uint8_t> shades;
    for (int i = from; i <= to; ++i)
        shades.push_back(palette[name + std::to_string(i)]);
    return shades;
}

uint8_t rampShade(const std::vector<uint8_t>& shades, double t, int x, int y)
{
    static constexpr int BAYER[4][4]
        = { { 0, 8, 2, 10 }, { 12, 4, 14, 6 }, { 3, 11, 1, 9 }, { 15, 7, 13, 5 } };
    // With five shades, t = 0.6 gives at = 2.4, so k = 2 and f = 0.4; 6.4 beats the six thresholds
    // 0.5 to 5.5, and 6 of every 16 pixels take shade 3, the rest shade 2. The ramp must not be
    // empty.
    double at = std::clamp(t, 0.0, 1.0) * double(shades.size() - 1);
    size_t k = std::min(size_t(at), shades.size() - 1);
    double f = at - double(k);
    bool upper = k + 1 < shades.size() && f * 16.0 > BAYER[y & 3][x & 3] + 0.5;
    return shades[upper ? k + 1 : k];
}

void verticalGradient(Frame& picture, int y0, int y1, const std::vector<uint8_t>& shades)
{
    // The loop is clipped but the shade is measured from the unclipped y0, so a gradient partly
    // off the picture keeps its slope.
    for (int y = std::max(0, y0); y < std::min(picture.height, y1); ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.at(x, y)
                = rampShade(shades, y1 - y0 > 1 ? double(y - y0) / double(y1 - y0 - 1) : 0.0, x, y);
}

void stamp(Frame& dst, const Frame& src, int x, int y)
{
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx) {
            int dx = x + sx, dy = y + sy;
            if (src.at(sx, sy) && dx >= 0 && dy >= 0 && dx < dst.width && dy < dst.height)
                dst.at(dx, dy) = src.at(sx, sy);
        }
}

int fontTextWidth(const std::vector<Frame>& font, std::string_view text, int scale)
{
    int width = 0;
    // Each advance is the glyph's width rounded up to even, then scaled: 5 wide at scale 2 takes
    // 12 pixels. drawFontText must step by the same amount, or measured and drawn text drift
    // apart.
    for (unsigned char ch : text)
        if (ch >= 32 && size_t(ch - 32) < font.size())
            width += (font[size_t(ch - 32)].width + 1) / 2 * 2 * scale;
    return width;
}

void drawFontText(Frame& dst, const std::vector<Frame>& font, int x, int y, std::string_view text, int scale)
{
    for (unsigned char ch : text) {
        // Codes without a glyph are skipped and take no width, as in fontTextWidth.
        if (ch < 32 || size_t(ch - 32) >= font.size())
            continue;
        const Frame& glyph = font[size_t(ch - 32)];
        for (int gy = 0; gy < glyph.height * scale; ++gy)
            for (int gx = 0; gx < glyph.width * scale; ++gx) {
                uint8_t p = glyph.at(gx / scale, gy / scale);
                int dx = x + gx, dy = y + gy;
                if (p && dx >= 0 && dy >= 0 && dx < dst.width && dy < dst.height)
                    dst.at(dx, dy) = p;
            }
        x += (glyph.width + 1) / 2 * 2 * scale;
    }
}

Frame ArtContext::frame(const std::string& sheet, int n) const
{
    auto found = sheets.find(sheet);
    if (found == sheets.end() || n < 1 || size_t(n) > found->second.size())
        return blankFrame(0, 0);
    return found->second[size_t(n - 1)];
}
