// A palette file of any length sets the display's 256 entries.
#include "display/palette.h"
#include "fuzz_input.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::installHeadlessDisplay();
    loadPalette(fuzz::inputFile(data, size));
    return 0;
}
