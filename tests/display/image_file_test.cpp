/*
 * Builds picture files byte by byte, loads them with loadImageFile, and compares the pixels,
 * palette and error messages with what the bytes should give. pictureFile makes full-screen saved
 * images; bmpOf makes BMP files from a BmpKind, with packed encoding the 16- and 32-bit pixels. A
 * load goes either to SCREEN, where the palette may change too, or into an ImageBuffer of limited
 * size. Page and palette keep their values from one load to the next, so tests put known values
 * there before a load whose effect they check. The last test runs the game's own files through the
 * same loader.
 */
#include <bit>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "display/image_file.h"
#include "platform/binary_io.h"
#include "platform/display_services.h"
#include "platform/image_layout.h"
#include "state/image_buffer.h"
#include "support/test_support.h"

namespace
{

std::vector<uint8_t> pictureFile(uint8_t fill, bool withPalette)
{
    // One byte for each pixel of the 320 x 200 screen.
    std::vector<uint8_t> data(64000, fill);
    std::vector<uint8_t> file = savedImage(data);
    // Each entry is red, green, blue and an unused byte, in 8-bit levels that the loader cuts to 6
    // bits. Entry 1 is (1, 254, 128) and becomes (0, 63, 32).
    if (withPalette)
        for (int i = 0; i < 256; ++i)
            file.insert(file.end(), { uint8_t(i), uint8_t(255 - i), 128, 0 });
    return file;
}

} // namespace

namespace
{

// One kind of BMP a paint program writes.
struct BmpKind {
    // Used only in failure messages.
    const char* what;
    // Up to 8 bits a pixel is an index into the colour table; above that it holds the colour
    // itself and the file has no table.
    int bits;
    uint32_t infoSize; // 12: the first header kind; 40 and up: the later ones
    uint32_t compression = 0; // 3: the colour masks follow the 40-byte header
    std::array<uint32_t, 3> masks {}; // red, green, blue of a 16- or 32-bit pixel
    bool topDown = false;
    int coloursUsed = 0; // a shorter colour table than the depth allows; 0: the full one
};

// The colour of each of the test picture's colour numbers, 0xRRGGBB.
constexpr uint32_t TRUE_COLOURS[] = { 0x000000, 0xF01010, 0x10E010, 0x2020D0 };

// Scales each 8-bit level to the width of its mask and moves it into place. Red 0xF0 under mask
// 0x7C00: the shift is 10 and the top level 31, so 240 * 31 / 255 = 29, stored as 0x7400. Every
// mask must be non-zero, because a zero one would give a shift of 32, which is undefined for these
// 32-bit values.
uint32_t packed(uint32_t rgb, const std::array<uint32_t, 3>& masks)
{
    uint32_t pixel = 0;
    for (int c = 0; c < 3; ++c) {
        uint32_t level = rgb >> (16 - 8 * c) & 0xFF;
        int shift = std::countr_zero(masks[size_t(c)]);
        uint32_t top = masks[size_t(c)] >> shift;
        pixel |= (level * top / 255) << shift;
    }
    return pixel;
}

// A picture of `ids` in the given kind: indexed kinds store the ids as indices
// (what fits of them; table colour i is (i, 2i, 255 - i)), the others the colours
// of TRUE_COLOURS.
std::vector<uint8_t> bmpOf(const BmpKind& k, int width, int height, const std::vector<int>& ids)
{
    const bool core = k.infoSize == 12;
    // BMP rows are padded to a multiple of 4 bytes: 9 pixels of 4 bits need 36 bits, so 8 bytes; 9
    // of 24 bits need 27 bytes, so 28.
    const int stride = (width * k.bits + 31) / 32 * 4;
    const int tableEntries = k.bits > 8 ? 0 : k.coloursUsed > 0 ? k.coloursUsed : 1 << k.bits;
    // Table entries take 3 bytes after the 12-byte header and 4 after the others. The three masks
    // add 12 bytes and must be counted here, or the pixel offset in the file header would point
    // too early.
    const int tableBytes = tableEntries * (core ? 3 : 4) + (k.compression == 3 ? 12 : 0);
    const uint32_t offset = 14 + k.infoSize + uint32_t(tableBytes);
    ByteWriter out;
    // The 14-byte file header: signature, file size, a reserved field, and where the pixels start.
    out.u8('B'), out.u8('M'), out.u32(offset + uint32_t(stride * height)), out.u32(0), out.u32(offset);
    if (core) {
        // This header kind holds its sizes in 16 bits and has no compression, mask or colour count
        // fields.
        out.u32(12), out.u16(uint16_t(width)), out.u16(uint16_t(height)), out.u16(1),
            out.u16(uint16_t(k.bits));
    } else {
        // A negative height is how BMP marks a picture stored top row first.
        out.u32(k.infoSize), out.i32(width), out.i32(k.topDown ? -height : height), out.u16(1);
        out.u16(uint16_t(k.bits)), out.u32(k.compression), out.u32(0), out.i32(0), out.i32(0);
        out.u32(uint32_t(k.coloursUsed)), out.u32(0); // 0 colours used: all the depth allows
        for (uint32_t mask : k.masks)
            if (k.compression == 3)
                out.u32(mask);
        // Completes a longer header with zeros. With masks and a 108-byte header, 40 + 12 + 68
        // bytes are written, which matches the 108 + 12 counted in offset, and the masks fall
        // inside the header at byte 40.
        out.fill(k.infoSize - 40, 0);
    }
    for (int i = 0; i < tableEntries; ++i) {
        // BMP stores blue first, so table colour 2 is written 253, 4, 2.
        out.u8(uint8_t(255 - i)), out.u8(uint8_t(2 * i)), out.u8(uint8_t(i));
        if (!core)
            out.u8(0);
    }
    for (int r = 0; r < height; ++r) {
        // Rows normally run from the bottom up, so the first one written is the last row of ids.
        const int row = k.topDown ? r : height - 1 - r;
        std::vector<uint8_t> line(size_t(stride), 0);
        for (int x = 0; x < width; ++x) {
            const int id = ids[size_t(row * width + x)];
            const uint32_t rgb = TRUE_COLOURS[id % 4];
            // A 1-bit picture can hold only 0 and 1, so id 3 becomes 1 and id 2 becomes 0; the
            // checks reduce ids in the same way.
            uint32_t value = k.bits <= 8 ? uint32_t(id % (1 << k.bits))
                : k.bits == 24           ? rgb
                                         : packed(rgb, k.masks);
            for (int bit = 0; bit < k.bits; ++bit) {
                // The leftmost pixel takes the highest bits of a byte. At 4 bits, pixel 1 fills
                // bit places 4 to 7 from the left, the low half of byte 0.
                const int at = x * k.bits + (k.bits - 1 - bit); // highest bit first
                if (k.bits < 8)
                    line[size_t(at / 8)] |= uint8_t((value >> bit & 1) << (7 - at % 8));
            }
            // Whole-byte pixels go lowest byte first, so a 24-bit 0xRRGGBB is stored blue, green,
            // red.
            for (int byte = 0; k.bits >= 8 && byte < k.bits / 8; ++byte)
                line[size_t(x * k.bits / 8 + byte)] = uint8_t(value >> (8 * byte));
        }
        out.bytes(line);
    }
    return out.data();
}

} // namespace

TEST(ImageFile, PictureOntoTheScreenBringsItsPaletteOnlyWhenItHasOne)
{
    TempFolder folder;
    InstalledDisplay screen;
    DisplayServices& d = display();
    // A mark that must outlive the load of a picture without a palette.
    d.setPaletteEntry(1, 42);
    writeFile("plain.bgr", pictureFile(5, false));
    loadImageFile("plain.bgr", SCREEN);
    EXPECT_EQ(d.workPage()[0], 5);
    EXPECT_EQ(d.workPage()[63999], 5);
    EXPECT_EQ(d.paletteEntry(1), 42);

    std::vector<uint8_t> shortPalette = pictureFile(5, false);
    // Five bytes make one whole entry and the red of the next: 252, 128, 4 become 63, 32, 1, and
    // the lone 40 becomes 10.
    shortPalette.insert(shortPalette.end(), { 252, 128, 4, 0, 40 });
    writeFile("short.bgr", shortPalette);
    loadImageFile("short.bgr", SCREEN);
    EXPECT_EQ(d.paletteEntry(0), paletteValue(63, 32, 1)) << "any bytes after the data are a palette";
    EXPECT_EQ(d.paletteEntry(1), paletteValue(10, 0, 0)) << "completed with zero bytes";
    EXPECT_EQ(d.paletteEntry(255), 0);

    writeFile("coloured.bgr", pictureFile(6, true));
    loadImageFile("coloured.bgr", SCREEN);
    EXPECT_EQ(d.workPage()[100], 6);
    EXPECT_EQ(d.paletteEntry(1), (1 >> 2) + 256 * (254 >> 2) + 65536 * (128 >> 2));
}

TEST(ImageFile, RefusedAndMissingFilesChangeNothing)
{
    TempFolder folder;
    InstalledDisplay screen;
    display().workPage().fill(4);
    writeFile("text.bgr", std::string("hello"));
    // One file has unusable contents and the other does not exist; both must leave page and buffer
    // as they were filled.
    for (const char* name : { "text.bgr", "missing.bgr" }) {
        loadImageFile(name, SCREEN);
        EXPECT_EQ(display().workPage()[0], 4) << name;
        ImageBuffer<16> buffer;
        buffer.bytes.fill(9);
        loadImageFile(name, buffer.span());
        EXPECT_EQ(buffer.bytes[0], 9) << name;
    }
}

TEST(ImageFile, EightBitBmpKeepsItsIndicesAndSetsItsColours)
{
    TempFolder folder;
    InstalledDisplay screen;
    writeFile("pic.bmp", bmpOf({ "8-bit", 8, 40 }, 3, 2, { 1, 2, 3, 4, 5, 6 }));
    loadImageFile("pic.bmp", SCREEN);
    const Page& page = display().workPage();
    EXPECT_EQ(page[0], 1);
    EXPECT_EQ(page[2], 3);
    // The picture is 3 wide but a page row is 320, so its second row starts at 320.
    EXPECT_EQ(page[320], 4);
    EXPECT_EQ(display().paletteEntry(2), paletteValue(2 >> 2, 4 >> 2, 253 >> 2));

    ImageBuffer<64> buffer;
    loadImageFile("pic.bmp", buffer.span());
    ImageView image = buffer.view();
    EXPECT_EQ(image.width(), 3);
    EXPECT_EQ(image.height(), 2);
    EXPECT_EQ(image.pixels()[5], 6);
    // The picture needs 4 header bytes and 6 pixels, 10 in all. A BMP that does not fit is refused
    // whole, not cut.
    ImageBuffer<8> small;
    loadImageFile("pic.bmp", small.span());
    EXPECT_EQ(small.view().width(), 0) << "a buffer too small takes nothing";
}

TEST(ImageFile, BmpColourTableFollowsItsInfoHeaderWhateverItsSize)
{
    TempFolder folder;
    InstalledDisplay screen;
    for (uint32_t infoSize : { 40u, 52u, 56u, 108u, 124u }) {
        // Clears what the previous header size set, so an old colour cannot pass for a new one.
        display().setPaletteEntry(2, 0);
        writeFile("pic.bmp", bmpOf({ "8-bit", 8, infoSize }, 3, 2, { 1, 2, 3, 4, 5, 6 }));
        loadImageFile("pic.bmp", SCREEN);
        EXPECT_EQ(display().workPage()[320], 4) << infoSize;
        EXPECT_EQ(display().paletteEntry(2), paletteValue(2 >> 2, 4 >> 2, 253 >> 2)) << infoSize;
    }
}

TEST(ImageFile, LongHeaderDataStartAfterItsFiveBytes)
{
    TempFolder folder;
    InstalledDisplay screen;
    std::vector<uint8_t> pixels(64000, 5);
    // Different first and last pixels show a start that is off by a byte or an end that is missed.
    pixels[0] = 7, pixels[63999] = 8;
    ByteWriter out;
    // A kind byte and a 32-bit length make up the five header bytes.
    out.u8(SAVED_IMAGE_LONG), out.u32(uint32_t(pixels.size()));
    out.bytes(pixels);
    for (int i = 0; i < 256; ++i)
        out.u8(uint8_t(i)), out.u8(0), out.u8(0), out.u8(0);
    writeFile("long.bgr", out.data());
    loadImageFile("long.bgr", SCREEN);
    EXPECT_EQ(display().workPage()[0], 7);
    EXPECT_EQ(display().workPage()[63999], 8);
    EXPECT_EQ(display().paletteEntry(200), paletteValue(200 >> 2, 0, 0)) << "the palette after the L bytes";
    // A saved image larger than the buffer fills it with its first bytes, here 16 of 64000, header
    // left out.
    ImageBuffer<16> buffer;
    loadImageFile("long.bgr", buffer.span());
    EXPECT_EQ(buffer.bytes[0], 7);
    EXPECT_EQ(buffer.bytes[15], 5);
}

TEST(ImageFile, EveryCommonBmpKindIsRead)
{
    TempFolder folder;
    InstalledDisplay screen;
    // The 5-5-5 and the first 32-bit kind have compression 0, so bmpOf uses their masks to encode
    // pixels but does not write them; the loader has to know these layouts by itself.
    const BmpKind kinds[] = {
        { "1-bit", 1, 40 },
        { "4-bit, top row first", 4, 40, 0, {}, true },
        { "8-bit", 8, 40 },
        { "8-bit, 124-byte header", 8, 124 },
        { "4-bit with 3 colours used", 4, 40, 0, {}, false, 3 },
        { "4-bit, 12-byte header", 4, 12 },
        { "8-bit, 12-byte header", 8, 12 },
        { "24-bit, 12-byte header", 24, 12 },
        { "16-bit 5-5-5", 16, 40, 0, { 0x7C00, 0x03E0, 0x001F } },
        { "16-bit 5-6-5 with masks", 16, 40, 3, { 0xF800, 0x07E0, 0x001F } },
        { "24-bit", 24, 40 },
        { "32-bit", 32, 40, 0, { 0xFF0000, 0xFF00, 0xFF } },
        { "32-bit with masks, blue first", 32, 40, 3, { 0xFF, 0xFF00, 0xFF0000 } },
        { "32-bit with masks in a 108-byte header", 32, 108, 3, { 0xFF0000, 0xFF00, 0xFF } },
    };
    // Nine pixels a row, so that 1- and 4-bit rows end inside a byte.
    const int width = 9, height = 2;
    std::vector<int> ids;
    // Runs 0, 3, 2, 1 and repeats, so all four test colours occur in each row.
    for (int i = 0; i < width * height; ++i)
        ids.push_back(i * 7 % 4);
    for (const BmpKind& k : kinds) {
        // Starts each kind from the same black palette, so colours brought by the kind before
        // cannot help this one.
        for (int i = 0; i < 256; ++i)
            display().setPaletteEntry(i, 0);
        // The only entries that are not black. True-colour pixels must land on the closest one:
        // 0xF01010 on 10, 0x10E010 on 11, 0x2020D0 on 12, and black on 0, though many other
        // entries are black too.
        display().setPaletteEntry(10, paletteValue(63, 0, 0));
        display().setPaletteEntry(11, paletteValue(0, 63, 0));
        display().setPaletteEntry(12, paletteValue(0, 0, 63));
        display().clearPage();
        writeFile("pic.bmp", bmpOf(k, width, height, ids));
        loadImageFile("pic.bmp", SCREEN);
        const bool indexed = k.bits <= 8;
        const int trueColourIndex[] = { 0, 10, 11, 12 };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int id = ids[size_t(y * width + x)];
                // With 3 colours used, id 3 has no table entry, yet the pixel must still keep
                // index 3.
                EXPECT_EQ(display().workPage()[size_t(y * SCREEN_WIDTH + x)],
                    indexed ? id % (1 << k.bits) : trueColourIndex[id])
                    << k.what << " at " << x << "," << y;
            }
        EXPECT_EQ(display().paletteEntry(1), indexed ? paletteValue(1 >> 2, 2 >> 2, 254 >> 2) : 0)
            << k.what << ": an indexed picture brings its colours, the others leave the palette";
        // Three colours fill entries 0 to 2, so entry 3 must still be the 0 set above.
        if (k.coloursUsed > 0) {
            EXPECT_EQ(display().paletteEntry(k.coloursUsed), 0) << k.what << ": only the colours it has";
        }
    }
}

// A picture the game cannot show as it was made is named on standard error with
// what is wrong, whichever way it is loaded; a good one says nothing.
TEST(ImageFile, ADamagedPictureIsNamedWithWhatIsWrong)
{
    TempFolder folder;
    InstalledDisplay screen;
    std::vector<uint8_t> cut = pictureFile(5, false);
    // Leaves 63900 of the 64000 bytes that the header promises.
    cut.resize(cut.size() - 100);
    std::vector<uint8_t> shortPalette = pictureFile(5, false);
    shortPalette.resize(shortPalette.size() + 40, 1);
    std::vector<uint8_t> compressed = bmpOf({ "8-bit", 8, 40 }, 4, 2, std::vector<int>(8, 1));
    // Byte 30 is the low byte of the compression field: 14 bytes of file header, then 16 into the
    // info header.
    compressed[30] = 1; // run-length pixels
    std::vector<uint8_t> cutBmp = bmpOf({ "8-bit", 8, 40 }, 4, 2, std::vector<int>(8, 1));
    // Rows of 4 one-byte pixels have no padding, so the byte removed is a real pixel.
    cutBmp.pop_back();
    std::filesystem::create_directory("folder.bgr");
    // Opening a FIFO for reading normally waits for a writer, so a loader that simply opened it
    // would hang; the loads below run inside returnsAtOnce for that reason.
    ASSERT_EQ(::mkfifo("fifo.bgr", 0600), 0);
    struct Case {
        const char* name;
        std::vector<uint8_t> file; // none written when empty
        const char* screen; // what is said of it loaded onto the screen; into a buffer the same
        // Null means the same message as on the screen, while an empty string means silence. The
        // short palette needs the difference: it is reported only when loading onto the screen.
        const char* buffer = nullptr; // unless said here
    };
    // large.bmp needs 4 + 64 = 68 bytes, so it fits the screen but not the 64-byte buffer.
    const Case cases[] = {
        { "good.bgr", pictureFile(5, true), "" },
        { "good.bmp", bmpOf({ "8-bit", 8, 40 }, 4, 2, std::vector<int>(8, 1)), "" },
        { "missing.bgr", {}, "is missing" },
        { "folder.bgr", {}, "is a folder, not a file" },
        { "fifo.bgr", {}, "is not a regular file" },
        { "text.bgr", { 'h', 'i' }, "is neither a saved image nor a BMP picture" },
        { "cut.bgr", cut, "is cut short: its header gives 64000 data bytes, 63900 follow it" },
        { "palette.bgr", shortPalette, "has a palette cut short: 40 of its 1024 bytes", "" },
        { "compressed.bmp", compressed, "is refused: compressed pixels (method 1)" },
        { "cut.bmp", cutBmp, "is refused: its pixels are cut short" },
        { "large.bmp", bmpOf({ "8-bit", 8, 40 }, 8, 8, std::vector<int>(64, 1)), "",
            "is too large for its place: 8 x 8 pixels" },
    };
    auto message = [](const std::string& name, const char* what) {
        return *what ? "niblo: the picture " + name + " " + what + "\n" : std::string();
    };
    for (const Case& c : cases) {
        // The missing file, the folder and the FIFO have no contents here, so nothing is written
        // under their names.
        if (!c.file.empty())
            writeFile(c.name, c.file);
        std::string onScreen, intoBuffer;
        ImageBuffer<64> buffer;
        EXPECT_TRUE(returnsAtOnce("fifo.bgr", [&] {
            // Google Test allows one stderr capture at a time, so each load ends its own before
            // the next begins.
            testing::internal::CaptureStderr();
            loadImageFile(c.name, SCREEN);
            onScreen = testing::internal::GetCapturedStderr();
        })) << c.name;
        EXPECT_TRUE(returnsAtOnce("fifo.bgr", [&] {
            testing::internal::CaptureStderr();
            loadImageFile(c.name, buffer.span());
            intoBuffer = testing::internal::GetCapturedStderr();
        })) << c.name;
        EXPECT_EQ(onScreen, message(c.name, c.screen)) << c.name;
        EXPECT_EQ(intoBuffer, message(c.name, c.buffer ? c.buffer : c.screen)) << c.name;
    }
}

// Every picture, sheet and the font the game ships loads without a word.
TEST(ImageFile, TheShippedPicturesAreWhole)
{
    InstalledDisplay screen;
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(NIBLO_GAME_DIR)) {
        const std::string name = entry.path().string();
        const std::string low = entry.path().extension().string();
        // The comparison is exact about case, so the font is matched only as .FNT and a file
        // ending in .SPR would be passed over.
        if (low != ".bgr" && low != ".spr" && low != ".FNT")
            continue;
        ++files;
        // Both loaders run under one capture, so a complaint from either fails the file.
        testing::internal::CaptureStderr();
        loadImageFile(name, SCREEN);
        SpriteSheet sheet = loadedSheet(name);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << name;
    }
    // Without a lower bound, a folder holding no matching files would pass with nothing checked.
    EXPECT_GT(files, 20u);
}
