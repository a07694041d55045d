// The highscore file, its score fields read as numbers as the table does.
#include "fuzz_input.h"
#include "screens/highscore_file.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::array<std::string, HIGHSCORE_FIELDS> fields = readHighscoreFile(fuzz::inputFile(data, size));
    for (int slot = 0; slot < HIGHSCORE_SLOTS; ++slot)
        scoreOfText(fields[size_t(HIGHSCORE_SLOTS + slot)]);
    return 0;
}
