// Picture files (the saved-image layout or a BMP) loaded onto the work page.
#include "display/image_file.h"

#include <algorithm>
#include <optional>

#include "display/bmp_reader.h"
#include "platform/binary_io.h"
#include "platform/display_services.h"

namespace
{

// Where a saved image's data start and how long they claim to be.
struct SavedData {
    size_t start = 0;
    size_t length = 0;
};

std::optional<SavedData> savedData(const ByteReader& in)
{
    if (in.size() >= 1 && in.u8(0) == SAVED_IMAGE_SHORT)
        return SavedData { SHORT_HEADER_BYTES, in.u16(SHORT_LENGTH_AT) };
    if (in.size() >= 1 && in.u8(0) == SAVED_IMAGE_LONG)
        return SavedData { LONG_HEADER_BYTES, in.u32(LONG_LENGTH_AT) };
    return std::nullopt;
}

// Colours of 0..255 levels become the display's 0..63 levels.
void setPaletteFromLevels(int index, uint8_t r, uint8_t g, uint8_t b)
{
    display().setPaletteEntry(index, paletteValue(level6(r), level6(g), level6(b)));
}

std::optional<DecodedBmp> readBmp(const std::vector<uint8_t>& file)
{
    std::optional<DecodedBmp> bmp = decodeBmp(file, display().shownColours());
    if (bmp)
        for (size_t i = 0; i < bmp->colours.size(); ++i)
            setPaletteFromLevels(int(i), bmp->colours[i][0], bmp->colours[i][1], bmp->colours[i][2]);
    return bmp;
}

} // namespace

void loadImageFile(const std::string& name, std::span<uint8_t> buffer)
{
    std::vector<uint8_t> file = readFileBytes(name, MAX_IMAGE_FILE);
    ByteReader in(file);
    if (std::optional<SavedData> data = savedData(in)) {
        size_t available = file.size() > data->start ? file.size() - data->start : 0;
        size_t count = std::min({ data->length, available, buffer.size() });
        in.copy(data->start, buffer.first(count));
        return;
    }
    if (file.empty() || file[0] != 'B')
        return;
    std::optional<DecodedBmp> bmp = readBmp(file);
    if (!bmp || imageBytes(bmp->width, bmp->height) > buffer.size())
        return;
    uint16_t header = imageHeaderWord(bmp->width);
    buffer[0] = uint8_t(header), buffer[1] = uint8_t(header >> 8);
    buffer[2] = uint8_t(bmp->height), buffer[3] = uint8_t(bmp->height >> 8);
    std::copy(bmp->pixels.begin(), bmp->pixels.end(), buffer.begin() + 4);
}

void loadImageFile(const std::string& name, ScreenTarget)
{
    std::vector<uint8_t> file = readFileBytes(name, MAX_IMAGE_FILE);
    ByteReader in(file);
    Page& page = display().workPage();
    if (std::optional<SavedData> data = savedData(in)) {
        size_t available = file.size() > data->start ? file.size() - data->start : 0;
        size_t count = std::min({ data->length, available, page.size() });
        in.copy(data->start, std::span(page).first(count));
        size_t paletteStart = data->start + data->length;
        if (paletteStart < file.size()) {
            std::array<uint8_t, PICTURE_PALETTE_BYTES> table {};
            in.copy(paletteStart, table);
            for (int i = 0; i < 256; ++i)
                setPaletteFromLevels(
                    i, table[size_t(i) * 4], table[size_t(i) * 4 + 1], table[size_t(i) * 4 + 2]);
        }
        return;
    }
    if (file.empty() || file[0] != 'B')
        return;
    std::optional<DecodedBmp> bmp = readBmp(file);
    if (!bmp)
        return;
    int rows = std::min(bmp->height, SCREEN_HEIGHT), cols = std::min(bmp->width, SCREEN_WIDTH);
    for (int row = 0; row < rows; ++row)
        std::copy_n(
            bmp->pixels.data() + size_t(row) * size_t(bmp->width), cols, page.data() + row * SCREEN_WIDTH);
}

std::vector<uint8_t> encodeSavedImage(std::span<const uint8_t> data)
{
    ByteWriter out;
    out.u8(SAVED_IMAGE_SHORT), out.u16(0), out.u16(0), out.u16(uint16_t(data.size()));
    out.bytes(data);
    return out.data();
}
