// A sheet frame as an image.
#include "state/sprite_sheet.h"

// Views the sheet's data from frame n's word offset, doubled to bytes, to the end of the data, not
// to the next frame.
ImageView frameImage(const SpriteSheet& sheet, int n)
{
    if (n < 1 || n > sheet.lastFrameIndex + 1 || size_t(n) > sheet.frameOffsets.size())
        return {};
    size_t offset = size_t(sheet.frameOffsets[size_t(n - 1)]) * 2;
    size_t bytes = sheet.data.size() * 2;
    if (offset >= bytes)
        return {};
    return { reinterpret_cast<const uint8_t*>(sheet.data.data()) + offset, bytes - offset };
}
