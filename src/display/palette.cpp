// Palette files.
#include "display/palette.h"

#include <array>
#include <climits>

#include "platform/binary_io.h"
#include "platform/display_services.h"
#include "platform/image_layout.h"

void loadPalette(const std::string& fileName)
{
    std::vector<uint8_t> file = readFileBytes(fileName, PALETTE_FILE_BYTES);
    ByteReader in(file);
    std::array<int32_t, PALETTE_SIZE> table {};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = in.i32(i * 4);
    for (int i = 0; i < PALETTE_SIZE; ++i)
        display().setPaletteEntry(i, table[size_t(i)]);
}

uint8_t nearestPaletteEntry(const std::array<uint32_t, 256>& palette, uint32_t rgb, int first)
{
    // `first` must be 0..255: from 256 on nothing is searched and `first` itself is returned, cut
    // to a byte.
    int best = first;
    int64_t bestDistance = INT64_MAX;
    for (int i = first; i < 256; ++i) {
        // The channels are widened to signed 64 bits first, as an unsigned difference would wrap
        // below zero.
        int64_t dr = int64_t(rgb >> 16 & 0xFF) - (palette[size_t(i)] >> 16 & 0xFF);
        int64_t dg = int64_t(rgb >> 8 & 0xFF) - (palette[size_t(i)] >> 8 & 0xFF);
        int64_t db = int64_t(rgb & 0xFF) - (palette[size_t(i)] & 0xFF);
        int64_t distance = dr * dr + dg * dg + db * db;
        // Of equally near entries the lowest index wins. For 0x102030 against 0x112233 the
        // distance is 1 + 4 + 9 = 14.
        if (distance < bestDistance)
            best = i, bestDistance = distance;
    }
    return uint8_t(best);
}
