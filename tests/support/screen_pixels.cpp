/*
 * Checks a page against the game's own drawing, borrowing the work page and restoring it
 * afterwards.
 */
#include "support/screen_pixels.h"

#include "display/font.h"
#include "display/image_file.h"
#include "support/test_support.h"

bool shownOn(const Page& page, const std::function<void()>& draw)
{
    Page& work = display().workPage();
    const Page saved = work;
    // The page under test must not be the work page itself, which is wiped here.
    work.fill(0);
    draw();
    size_t lit = 0, matching = 0;
    for (size_t i = 0; i < work.size(); ++i) {
        // Colour 0 counts as undrawn, so pixels painted in it are not compared.
        if (work[i] == 0)
            continue;
        ++lit;
        matching += page[i] == work[i];
    }
    work = saved;
    return lit > 0 && matching == lit;
}

bool textShown(const Page& page, int x, int y, std::string_view text)
{
    return shownOn(page, [&] { drawTextAt(x, y, text); });
}

Page pictureOf(const std::string& file)
{
    Page& work = display().workPage();
    const Page saved = work;
    work.fill(0);
    loadImageFile(gameFile(file), SCREEN);
    const Page picture = work;
    work = saved;
    return picture;
}
