// A sprite sheet file: indexed, then every frame drawn as the game draws them,
// partly off the page too, and text set in it as if it were the font.
#include "display/font.h"
#include "display/sheet_file.h"
#include "fuzz_input.h"
#include "platform/display_services.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::installHeadlessDisplay();
    SpriteSheet sheet;
    sheet.fileName = fuzz::inputFile(data, size);
    loadSheet(sheet);
    fuzz::require(
        sheet.wordCount >= 0 && size_t(sheet.wordCount) == sheet.data.size(), "the words are all held");
    fuzz::require(
        sheet.lastFrameIndex + 1 == int(sheet.frameOffsets.size()), "every indexed frame is counted");
    for (int n = 0; n <= sheet.lastFrameIndex + 2; ++n) {
        ImageView frame = frameImage(sheet, n);
        fuzz::require(
            frame.valid() == (n >= 1 && n <= sheet.lastFrameIndex + 1), "indexed frames lie inside");
        for (float at : { -7.5f, 150.0f, 318.0f })
            display().putImage(at, at, frame, PutMode::TRANSPARENT);
    }
    int x = CENTRE_X;
    drawText(x, 190, "NIBLO 0123456789 \x01\x7f\xff", sheet);
    return 0;
}
