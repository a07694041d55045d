#include <cmath>

#include "draw.h"
#include "pictures/pictures.h"

namespace {

Frame menuPicture(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = blankFrame(320, 200);
    verticalGradient(f, 0, 200, ramp(p, "night", 1, 7));
    for (int x = 0; x < 320; ++x) {
        int hill = 160 + int(12 * std::sin(x / 37.0) + 7 * std::sin(x / 13.0 + 1.0));
        for (int y = hill; y < 200; ++y)
            f.at(x, y) = y == hill ? p["pine5"] : p["pine2"];
    }
    return f;
}

} // namespace

std::vector<PictureEntry> screenPictures() { return {{"Graphic/MMENU.bgr", menuPicture}}; }
