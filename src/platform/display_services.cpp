// What every display shares: pages, blits, the palette, text cells, screenshots.
#include "platform/display_services.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/binary_io.h"
#include "platform/bmp_file.h"
#include "platform/builtin_font.h"
#include "platform/row_blit.h"

namespace
{

// The running program's display, installed once by its main.
DisplayServices* installed = nullptr;

// Drawing positions round to the nearest pixel, halves away from zero.
int pixelPosition(float v)
{
    // Far positions, infinities and NaN (which goes to the negative end) are held at 2^20, so the
    // conversion to int stays defined and putImage's sums cannot overflow.
    constexpr double LIMIT = 1 << 20;
    if (!(std::fabs(v) < LIMIT)) // also NaN
        return v > 0 ? 1 << 20 : -(1 << 20);
    // Exact in double for a float this small, and no call into the maths library.
    return int(v < 0 ? double(v) - 0.5 : double(v) + 0.5);
}

} // namespace

DisplayServices& display()
{
    assert(installed);
    return *installed;
}

void installDisplay(DisplayServices* services)
{
    installed = services;
}

void DisplayServices::setPages(int work, int visible)
{
    // Only the lowest bit counts, so the index always fits the two pages: 2 means page 0 and 3
    // means page 1.
    work_ = work & 1;
    visible_ = visible & 1;
}

void DisplayServices::clearPage()
{
    workPage().fill(0);
}

void DisplayServices::copyPage()
{
    pages_[visible_] = pages_[work_];
}

void DisplayServices::putImage(float x, float y, ImageView image, PutMode mode)
{
    if (!image.valid())
        return;
    int left = pixelPosition(x), top = pixelPosition(y);
    int w = image.width(), h = image.height();
    // The part of the image that lies on the page, in the image's own coordinates, ends excluded.
    // An image 16 wide at left -5 keeps columns 5 to 15; at left 310 it keeps 0 to 9.
    int x0 = std::max(0, -left), x1 = std::min(w, SCREEN_WIDTH - left);
    int y0 = std::max(0, -top), y1 = std::min(h, SCREEN_HEIGHT - top);
    if (x0 >= x1 || y0 >= y1)
        return;
    // Both pointers start at the first visible pixel; source rows stay the full image width apart,
    // however little of each is shown.
    const uint8_t* src = image.pixels() + size_t(y0) * size_t(w) + size_t(x0);
    uint8_t* dst = workPage().data() + (top + y0) * SCREEN_WIDTH + left + x0;
    const size_t width = size_t(x1 - x0), rows = size_t(y1 - y0);
    if (mode == PutMode::TRANSPARENT) {
        blitRectTransparent(src, size_t(w), dst, SCREEN_WIDTH, width, rows);
        return;
    }
    for (size_t row = 0; row < rows; ++row)
        std::copy_n(src + row * size_t(w), width, dst + row * SCREEN_WIDTH);
}

bool DisplayServices::getImage(int x1, int y1, int x2, int y2, std::span<uint8_t> buffer) const
{
    if (x1 < 0 || y1 < 0 || x2 >= SCREEN_WIDTH || y2 >= SCREEN_HEIGHT || x1 > x2 || y1 > y2)
        return false;
    // Both corners belong to the rectangle: x1 = 10 and x2 = 17 make a width of 8.
    int w = x2 - x1 + 1, h = y2 - y1 + 1;
    if (buffer.size() < imageBytes(w, h))
        return false;
    uint16_t header = imageHeaderWord(w);
    // Four header bytes, the width word and then the height, low byte first; the pixels follow
    // from byte 4 with no gap between rows.
    buffer[0] = uint8_t(header), buffer[1] = uint8_t(header >> 8);
    buffer[2] = uint8_t(h), buffer[3] = uint8_t(h >> 8);
    const Page& page = workPage();
    for (int row = 0; row < h; ++row)
        std::copy_n(page.data() + (y1 + row) * SCREEN_WIDTH + x1, w, buffer.data() + 4 + row * w);
    return true;
}

void DisplayServices::setPaletteEntry(int index, int32_t value)
{
    if (index >= 0 && index < PALETTE_SIZE)
        palette_[size_t(index)] = value;
}

int32_t DisplayServices::paletteEntry(int index) const
{
    // An index outside the palette reads as 0, just as writing to one is ignored.
    return index >= 0 && index < PALETTE_SIZE ? palette_[size_t(index)] : 0;
}

uint32_t DisplayServices::shownColour(int index) const
{
    int32_t v = paletteEntry(index);
    // The entry holds red in its low byte and blue in its third, the reverse of the result, so the
    // two change places here.
    return level8(v & 0xFF) << 16 | level8(v >> 8 & 0xFF) << 8 | level8(v >> 16 & 0xFF);
}

ShownColours DisplayServices::shownColours() const
{
    ShownColours colours {};
    for (int i = 0; i < PALETTE_SIZE; ++i)
        colours[size_t(i)] = shownColour(i);
    return colours;
}

void DisplayServices::printAt(int row, int column, std::string_view text)
{
    Page& page = workPage();
    // Rows and columns count from 1, in cells of 8 pixels: row 2, column 3 starts at x = 16, y =
    // 8.
    int x = (column - 1) * 8, y = (row - 1) * 8;
    for (unsigned char ch : text) {
        const uint8_t* glyph = builtinGlyph(ch);
        for (int r = 0; glyph && r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                int px = x + c, py = y + r;
                // Only the glyph's set bits are drawn, so the picture shows through between them.
                // Each pixel is checked alone, which lets text run off any edge.
                if ((glyph[r] & (0x80 >> c)) && px >= 0 && px < SCREEN_WIDTH && py >= 0 && py < SCREEN_HEIGHT)
                    page[size_t(py * SCREEN_WIDTH + px)] = BUILTIN_TEXT_COLOUR;
            }
        // A character without a glyph still takes up its cell.
        x += 8;
    }
}

void DisplayServices::saveScreenBmp(const std::string& name) const
{
    // The work page is saved, which need not be the one showing, in the palette as it stands now.
    writeFileBytes(name, encodeScreenBmp(workPage(), shownColours()));
}
