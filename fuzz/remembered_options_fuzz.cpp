// The remembered options: any text leaves every option at one of its values.
#include <string_view>

#include "fuzz_input.h"
#include "state/remembered_options.h"

// Starts from the defaults, lets the parser change them from the input's text, then checks each
// option's range and the length of the text written back.
int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Settings read;
    setSettingDefaults();
    // Copied after the defaults are set, so parsing starts from them and not from what an earlier
    // input left.
    read = settings;
    parseRememberedOptions(std::string_view(reinterpret_cast<const char*>(data), size), read);
    fuzz::require(read.volume >= 0 && read.volume <= VOLUME_STEPS, "the volume is a step of the screen's");
    fuzz::require(read.paletteFile == "NORMAL.PAL" || read.paletteFile == "BRIGHT.PAL", "a known palette");
    fuzz::require(read.musicOn == 0 || read.musicOn == 1, "music is on or off");
    fuzz::require(read.scrollMode == 0 || read.scrollMode == 1, "scrolling is one of two");
    fuzz::require(rememberedOptionsText(read).size() < 512, "the options write back short");
    return 0;
}
