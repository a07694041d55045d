// A BMP decoded in memory against a grey palette; what comes back is the size
// it claims.
#include <array>

#include "display/bmp_reader.h"
#include "fuzz_input.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::array<uint32_t, 256> grey = [] {
        std::array<uint32_t, 256> table {};
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = uint32_t(i * 0x010101);
        return table;
    }();
    std::optional<DecodedBmp> bmp = decodeBmp({ data, size }, grey);
    if (!bmp)
        return 0;
    fuzz::require(bmp->width >= 1 && bmp->width <= BMP_MAX_SIDE, "the width is in range");
    fuzz::require(bmp->height >= 1 && bmp->height <= BMP_MAX_SIDE, "the height is in range");
    fuzz::require(bmp->pixels.size() == size_t(bmp->width) * size_t(bmp->height), "every pixel is there");
    fuzz::require(bmp->colours.size() <= 256, "a colour table fits the palette");
    return 0;
}
