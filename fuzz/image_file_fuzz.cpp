// A picture file: into a buffer too small for any picture, into a full
// picture's buffer (then drawn), and onto the work page with its palette.
#include <vector>

#include "display/image_file.h"
#include "fuzz_input.h"
#include "platform/display_services.h"
#include "state/image_buffer.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::installHeadlessDisplay();
    std::string name = fuzz::inputFile(data, size);
    // Buffers of their exact size on the heap, so a write past one is caught.
    std::vector<uint8_t> small(16);
    loadImageFile(name, small);
    std::vector<uint8_t> full(FULL_PICTURE_CAPACITY);
    loadImageFile(name, full);
    display().putImage(0, 0, ImageView { full.data(), full.size() }, PutMode::OPAQUE);
    loadImageFile(name, SCREEN);
    return 0;
}
