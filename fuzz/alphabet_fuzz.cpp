// The name grid's alphabet file: only printable labels come back, short enough
// that a name of eight fits one text field.
#include "fuzz_input.h"
#include "screens/name_grid.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NameAlphabet labels = readNameAlphabet(fuzz::inputFile(data, size));
    fuzz::require(labels[0].empty(), "label 0 stays empty");
    for (const std::string& label : labels) {
        fuzz::require(label.size() <= NAME_LABEL_MAX, "eight labels fit one text field");
        for (char c : label)
            fuzz::require(uint8_t(c) >= 32 && uint8_t(c) <= 126, "a label is printable");
    }
    return 0;
}
