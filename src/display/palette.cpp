// Palette files.
#include "display/palette.h"

#include <array>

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
