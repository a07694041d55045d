// Text in the proportional bitmap font.
#include "display/font.h"

#include <cmath>

#include "platform/display_services.h"
#include "state/pictures.h"

// Draws text by turning each character code into a sheet frame and moving a pen by an advance
// worked out from the glyph's byte size, not its width alone. An 8 x 10 glyph takes 84 bytes; 84 /
// 8 = 10.5 rounds to 10.
int glyphAdvance(const SpriteSheet& sheet, int g)
{
    ImageView glyph = frameImage(sheet, g + 1);
    if (glyph.size < 4)
        return 0;
    int64_t bytes = (int64_t(glyph.width()) * glyph.height() + 4 + 1) / 2 * 2;
    return int(std::nearbyint(double(bytes) / 8.0));
}

int textAdvance(std::string_view text, const SpriteSheet& sheet)
{
    int total = 0;
    for (unsigned char ch : text)
        total += glyphAdvance(sheet, ch - FIRST_GLYPH_CODE);
    return total;
}

void drawText(int& x, int y, std::string_view text, const SpriteSheet& sheet)
{
    // Measures with the same advances the loop below uses. Since -1 is the marker, text cannot
    // start at x -1.
    if (x == CENTRE_X)
        x = (SCREEN_WIDTH - textAdvance(text, sheet)) >> 1;
    for (unsigned char ch : text) {
        int g = ch - FIRST_GLYPH_CODE;
        display().putImage(float(x), float(y), frameImage(sheet, g + 1), PutMode::TRANSPARENT);
        x += glyphAdvance(sheet, g);
    }
}

void drawTextAt(int x, int y, std::string_view text)
{
    drawText(x, y, text, fontSheet);
}
