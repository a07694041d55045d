// What was showing, kept while another screen draws over it.
#include "display/kept_picture.h"

#include "platform/display_services.h"

KeptPicture keepPicture()
{
    DisplayServices& d = display();
    KeptPicture kept;
    for (int page = 0; page < 2; ++page) {
        d.setPages(page, 0);
        kept.pages[size_t(page)] = d.workPage();
    }
    for (int i = 0; i < PALETTE_SIZE; ++i)
        kept.palette[size_t(i)] = d.paletteEntry(i);
    return kept;
}

void putBackPicture(const KeptPicture& kept, bool withPalette)
{
    DisplayServices& d = display();
    for (int page = 0; page < 2; ++page) {
        d.setPages(page, 0);
        d.workPage() = kept.pages[size_t(page)];
    }
    // The game's own frame sets its pages again.
    d.setPages(1, 0);
    if (withPalette)
        for (int i = 0; i < PALETTE_SIZE; ++i)
            d.setPaletteEntry(i, kept.palette[size_t(i)]);
}
