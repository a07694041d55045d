/*
 * Checks what loadPalette makes of whole, short, missing and out-of-range files. The tests write a
 * file into a temporary folder, load it and read the display's entries back, mostly against
 * expectedEntry, which repeats the formula paletteFile writes with. An entry packs three levels
 * into one number, the first in the low byte.
 */
#include <gtest/gtest.h>

#include "display/palette.h"
#include "platform/binary_io.h"
#include "platform/display_services.h"
#include "support/test_support.h"

namespace
{

std::vector<uint8_t> paletteFile(size_t bytes)
{
    ByteWriter out;
    for (int i = 0; i < 256; ++i)
        out.i32(i % 64 + 256 * ((i + 1) % 64) + 65536 * ((i + 2) % 64));
    out.data().resize(bytes);
    return out.data();
}

int32_t expectedEntry(int i)
{
    return i % 64 + 256 * ((i + 1) % 64) + 65536 * ((i + 2) % 64);
}

} // namespace

TEST(Palette, BytesTheFileLacksReadAsZero)
{
    TempFolder folder;
    InstalledDisplay screen;
    struct Case {
        size_t bytes;
        int setEntries;
        int32_t partialLast;
    };
    // 1022 bytes: entry 255 keeps its low two bytes, the rest completed with zeros.
    const Case cases[]
        = { { 1024, 256, 0 }, { 1020, 255, 0 }, { 1022, 255, expectedEntry(255) & 0xFFFF }, { 0, 0, 0 } };
    for (const Case& c : cases) {
        // No case expects this value, so an entry that the load leaves alone shows up.
        for (int i = 0; i < 256; ++i)
            display().setPaletteEntry(i, 0x123456);
        writeFile("TEST.PAL", paletteFile(c.bytes));
        loadPalette("TEST.PAL");
        for (int i = 0; i < 256; ++i) {
            // Entry 255 has levels 63, 0 and 1, which make 65599; with 1022 bytes it loses only
            // the third, and 63 is left.
            int32_t want = i < c.setEntries ? expectedEntry(i) : i == 255 ? c.partialLast : 0;
            ASSERT_EQ(display().paletteEntry(i), want) << c.bytes << " bytes, entry " << i;
        }
    }
}

TEST(Palette, MissingFileIsAllBlackAndLoadingTwiceChangesNothing)
{
    TempFolder folder;
    InstalledDisplay screen;
    writeFile("NORMAL.PAL", paletteFile(1024));
    loadPalette("NORMAL.PAL");
    loadPalette("NORMAL.PAL");
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(display().paletteEntry(i), expectedEntry(i));
    // The entries of NORMAL.PAL are still in place here, so zeros prove that a missing file
    // overwrites them.
    loadPalette("NONE.PAL");
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(display().paletteEntry(i), 0);
}

TEST(Palette, SixBitLevelsSpreadOverTheFullRange)
{
    TempFolder folder;
    InstalledDisplay screen;
    // A file's values are set as they stand, even past the 6-bit levels; only the
    // shown colour keeps within them.
    ByteWriter odd;
    odd.i32(0x7F4080);
    writeFile("ODD.PAL", odd.data());
    loadPalette("ODD.PAL");
    EXPECT_EQ(display().paletteEntry(0), 0x7F4080);
    EXPECT_EQ(display().shownColour(0), 0xFFFFFFu);
    // Level 63 is shown as 255, not 252, and 32 as 130, not 128, as plain times 4 would give.
    display().setPaletteEntry(5, 63 + 256 * 32 + 65536 * 0);
    EXPECT_EQ(display().shownColour(5), 0xFF8200u);
}
