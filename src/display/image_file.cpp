// Picture files (the saved-image layout or a BMP) loaded onto the work page.
#include "display/image_file.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "display/bmp_reader.h"
#include "platform/binary_io.h"
#include "platform/display_services.h"

namespace
{

// Where a saved image's data start and how long they claim to be.
struct SavedData {
    size_t start = 0;
    // As the header claims it; the file may hold less, so it is limited before any copy.
    size_t length = 0;
};

// The first byte alone tells the layouts apart: the short one has a 16-bit length, the long one a
// 32-bit length. Anything else, an empty file too, gives nullopt and is left to readBmp.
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

// A picture the game cannot show as it was made is named, as a damaged sound is.
void sayWrong(const FileBytes& file, const std::string& what)
{
    std::fprintf(stderr, "niblo: the picture %s %s\n", file.path.c_str(), what.c_str());
}

// The file as read, with what is wrong with it before its kind is looked at named.
FileBytes readPicture(const std::string& name)
{
    // Only the first problem that applies is named, and the file is returned in every case, so
    // callers must cope with empty bytes.
    FileBytes file = readFileChecked(name, MAX_IMAGE_FILE);
    if (!file.found)
        sayWrong(file, "is missing");
    else if (!file.problem.empty())
        sayWrong(file, file.problem);
    else if (file.bytes.empty())
        sayWrong(file, "is empty");
    else if (file.cut)
        sayWrong(
            file, "is larger than " + std::to_string(MAX_IMAGE_FILE >> 20) + " MB; only that much is read");
    return file;
}

// How many of a saved image's data bytes are there; a file that holds fewer than
// its header gives is named.
size_t availableData(const FileBytes& file, const SavedData& data)
{
    // The sizes are unsigned: without the comparison a file shorter than its header would wrap to
    // a huge count instead of 0.
    size_t available = file.bytes.size() > data.start ? file.bytes.size() - data.start : 0;
    // A file cut at the size limit was already named by readPicture, so its missing data are not
    // reported again.
    if (available < data.length && !file.cut)
        sayWrong(file,
            "is cut short: its header gives " + std::to_string(data.length) + " data bytes, "
                + std::to_string(available) + " follow it");
    return available;
}

std::optional<DecodedBmp> readBmp(const FileBytes& file)
{
    // No message here, since readPicture has named every case that leaves the bytes empty.
    if (file.bytes.empty())
        return std::nullopt;
    if (file.bytes[0] != 'B') {
        sayWrong(file, "is neither a saved image nor a BMP picture");
        return std::nullopt;
    }
    std::string problem;
    // Pixels without a colour table are matched to the colours shown now. An indexed picture
    // brings its own, which replace palette entries from 0 up, but only once decoding has
    // succeeded.
    std::optional<DecodedBmp> bmp = decodeBmp(file.bytes, display().shownColours(), problem);
    if (!bmp) {
        sayWrong(file, "is refused: " + problem);
        return std::nullopt;
    }
    for (size_t i = 0; i < bmp->colours.size(); ++i)
        setPaletteFromLevels(int(i), bmp->colours[i][0], bmp->colours[i][1], bmp->colours[i][2]);
    return bmp;
}

} // namespace

// Leaves the buffer in the saved-image layout whichever kind was read: a saved image's data are
// copied as they stand, while a BMP gets its 4-byte size header built here. A picture that is
// refused leaves the buffer untouched.
void loadImageFile(const std::string& name, std::span<uint8_t> buffer)
{
    const FileBytes file = readPicture(name);
    ByteReader in(file.bytes);
    if (std::optional<SavedData> data = savedData(in)) {
        // The smallest of three limits: if the header claims 64000 bytes, 50000 follow and the
        // buffer holds 60000, then 50000 are copied and the rest of the buffer keeps its contents.
        size_t count = std::min({ data->length, availableData(file, *data), buffer.size() });
        in.copy(data->start, buffer.first(count));
        return;
    }
    std::optional<DecodedBmp> bmp = readBmp(file);
    if (!bmp)
        return;
    if (imageBytes(bmp->width, bmp->height) > buffer.size()) {
        sayWrong(file,
            "is too large for its place: " + std::to_string(bmp->width) + " x " + std::to_string(bmp->height)
                + " pixels");
        return;
    }
    // Both words are stored low byte first: a height of 300 becomes 44, 1.
    uint16_t header = imageHeaderWord(bmp->width);
    buffer[0] = uint8_t(header), buffer[1] = uint8_t(header >> 8);
    buffer[2] = uint8_t(bmp->height), buffer[3] = uint8_t(bmp->height >> 8);
    std::copy(bmp->pixels.begin(), bmp->pixels.end(), buffer.begin() + 4);
}

// The ScreenTarget argument only selects this overload. Here the data go to the start of the work
// page without a size header, and the file may also change the palette.
void loadImageFile(const std::string& name, ScreenTarget)
{
    const FileBytes file = readPicture(name);
    ByteReader in(file.bytes);
    Page& page = display().workPage();
    if (std::optional<SavedData> data = savedData(in)) {
        size_t count = std::min({ data->length, availableData(file, *data), page.size() });
        in.copy(data->start, std::span(page).first(count));
        // Counted from the claimed length, not from the bytes copied, so the palette is still
        // found when the data are longer than the page. A file that ends with its data leaves the
        // palette alone.
        size_t paletteStart = data->start + data->length;
        if (paletteStart < file.bytes.size()) {
            if (file.bytes.size() - paletteStart < PICTURE_PALETTE_BYTES)
                sayWrong(file,
                    "has a palette cut short: " + std::to_string(file.bytes.size() - paletteStart)
                        + " of its " + std::to_string(PICTURE_PALETTE_BYTES) + " bytes");
            std::array<uint8_t, PICTURE_PALETTE_BYTES> table {};
            in.copy(paletteStart, table);
            // Each colour takes 4 bytes, of which the fourth is ignored: colour 2 is read from
            // bytes 8, 9 and 10.
            for (int i = 0; i < 256; ++i)
                setPaletteFromLevels(
                    i, table[size_t(i) * 4], table[size_t(i) * 4 + 1], table[size_t(i) * 4 + 2]);
        }
        return;
    }
    std::optional<DecodedBmp> bmp = readBmp(file);
    if (!bmp)
        return;
    // A larger picture is cropped to its top left part; a smaller one leaves the rest of the page
    // as it was. Source rows advance by the picture's width, page rows by the screen's.
    int rows = std::min(bmp->height, SCREEN_HEIGHT), cols = std::min(bmp->width, SCREEN_WIDTH);
    for (int row = 0; row < rows; ++row)
        std::copy_n(
            bmp->pixels.data() + size_t(row) * size_t(bmp->width), cols, page.data() + row * SCREEN_WIDTH);
}

// Writes the short layout that savedData recognises: the kind byte, two zero words, the length,
// then the data. The length field has 16 bits, so the data must not exceed 65535 bytes.
std::vector<uint8_t> encodeSavedImage(std::span<const uint8_t> data)
{
    ByteWriter out;
    out.u8(SAVED_IMAGE_SHORT), out.u16(0), out.u16(0), out.u16(uint16_t(data.size()));
    out.bytes(data);
    return out.data();
}
