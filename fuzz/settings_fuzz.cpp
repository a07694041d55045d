// The settings file.
#include "fuzz_input.h"
#include "state/settings.h"

// Hands the input over as a file and checks no result.
int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    readSettingsFile(fuzz::inputFile(data, size));
    return 0;
}
