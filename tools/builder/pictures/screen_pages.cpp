// The instruction pages: the menu's night sky, a calm panel under each page's
// text, and small scenes that show what the text explains.
#include "display/sprite_frames.h"
#include "draw.h"
#include "pictures/screen_kit.h"
#include "pictures/screen_pictures.h"
#include "pictures/screen_props.h"

namespace screen_art
{

namespace
{

using namespace baseFrames;
using mainFrames::FALLING, mainFrames::LAUNCHED;

// The hero walking right, legs apart.
constexpr int HERO_STANDING = mainFrames::WALKING_RIGHT + 1;
// Pickups 1..5, in the order page 6 explains them.
constexpr int FIRST_PICKUP = mainFrames::PICKUP_BEFORE + 1;
// World 1's first enemy: walking, and riding a pod.
constexpr int FROG_WALKING = 1, FROG_RIDING = 11;
// Where a world 1 tile's walking surface lies.
constexpr int TILE_SURFACE = 33;

// A floating level of `count` world 1 tiles, its walking surface at surfaceY.
void drawLevel(Frame& f, const ArtContext& art, int x, int surfaceY, int count)
{
    if (art.frame("W1BASE", TILE_SINGLE).width == 0) {
        drawLedge(f, art.palette, x, surfaceY, 32 * count);
        return;
    }
    for (int i = 0; i < count; ++i) {
        int tile = count == 1 ? TILE_SINGLE
            : i == 0          ? TILE_LEFT_END
            : i == count - 1  ? TILE_RIGHT_END
                              : TILE_MIDDLE;
        stamp(f, art.frame("W1BASE", tile), x + 32 * i, surfaceY - TILE_SURFACE);
    }
}

// Gold dots along a vertical path: where the hero has been.
void drawTrail(Frame& f, const NamedPalette& p, int x, int y0, int y1)
{
    for (int y = y0; y <= y1; y += 7) {
        plot(f, x, y, p["gold4"]);
        plot(f, x + 1, y, p["gold3"]);
        plot(f, x, y + 1, p["gold3"]);
    }
}

// The sky, hills and ground every page stands on.
Frame pageBackdrop(const NamedPalette& p, uint32_t seed)
{
    Frame f = blankFrame(PICTURE_W, PICTURE_H);
    nightGradient(f, p, 0, PICTURE_H, 0.05, 0.62);
    scatterStars(f, p, { 0, 0, PICTURE_W, 170, 110, seed, 1 });
    HillBand far { 206, 44, 2.0, seed + 1, { p["night3"], p["night2"] }, p["night5"] };
    drawHills(f, far, hillTops(far));
    drawGround(f, p, 188);
    return f;
}

} // namespace

// Pages 1, 2 and 7: text on the left, NIBLO and a pine on the right.
Frame pageTextPicture(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = pageBackdrop(p, 101);
    drawMoon(f, p, 292, 26, 11);
    drawBigPine(f, p, 308, 189, 70);
    drawPanel(f, p, 8, 6, 246, 161);
    // On the ground between the panel and the marker's tab.
    stampWithShadow(f, p, art.frame("MAIN", HERO_STANDING), 247, 157, 188);
    stamp(f, art.frame("W1BASE", FOOD_A), 292, 166);
    stamp(f, art.frame("W1BASE", FOOD_B), 276, 128);
    drawMarkerTab(f, p);
    return f;
}

// Page 3: riding a pod up past the levels, shown left of the text.
Frame pagePodRidePicture(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = pageBackdrop(p, 103);
    drawLevel(f, art, 36, 62, 1);
    drawLevel(f, art, 36, 122, 1);
    stamp(f, art.frame("W1BASE", POD_HALF_PRESSED), 0, 146);
    drawTrail(f, p, 13, 64, 140);
    drawUpArrow(f, p, 14, 44);
    stamp(f, art.frame("MAIN", LAUNCHED), -2, 147);
    stamp(f, art.frame("MAIN", mainFrames::TUCKED), -2, 8);
    drawPanel(f, p, 70, 20, 216, 162);
    drawMarkerTab(f, p);
    return f;
}

// Page 5: the four pod colours in the order they change, the red one deadly.
Frame pagePodColoursPicture(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = pageBackdrop(p, 105);
    drawPanel(f, p, 8, 2, 304, 142);
    for (int c = 0; c < 4; ++c) {
        int x = 22 + 64 * c;
        stamp(f, art.frame("W1BASE", POD_AT_REST + 3 * c), x, 144);
        if (c < 3)
            drawRightArrow(f, p, x + 40, 178);
    }
    drawWarning(f, p, 22 + 64 * 3 + 16, 154);
    stamp(f, art.frame("MAIN", mainFrames::RISING), 20, 140);
    drawMarkerTab(f, p);
    return f;
}

// Page 6: the five pickups, each left of the line that explains it.
Frame pagePickupsPicture(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = pageBackdrop(p, 107);
    drawMoon(f, p, 302, 92, 9);
    // One panel: a band across the top under the opening lines, the pickups' column
    // below it, down into the strip that carries the page marker. The sky shows
    // through on both sides.
    drawPanelShape(f, p, { bandAcross(-PAST_EDGE, 58), { 26, 40, 259, 180 }, MARKER_TAB, FOOT_STRIP });
    int lineY[] = { 71, 97, 127, 153, 177 };
    for (int i = 0; i < 5; ++i) {
        drawSlot(f, p, 50, lineY[i] + 4);
        stamp(f, art.frame("MAIN", FIRST_PICKUP + i), 40, lineY[i] - 6);
    }
    return f;
}

// Page 4: safe on a pod even beside an enemy; not in a pit.
Frame pageSafetyPicture(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = pageBackdrop(p, 104);
    drawMoon(f, p, 24, 24, 10);
    drawPanel(f, p, 50, 28, 234, 110);
    stamp(f, art.frame("W1BASE", POD_AT_REST + 3), 6, 144);
    stamp(f, art.frame("W1ENEMY", FROG_RIDING), 18, 134);
    stamp(f, art.frame("MAIN", mainFrames::SLOWING), 2, 130);
    drawCheck(f, p, 52, 144);
    drawLevel(f, art, 96, 160, 2);
    drawLevel(f, art, 192, 160, 2);
    stamp(f, art.frame("W1ENEMY", FROG_WALKING), 162, 156);
    stamp(f, art.frame("MAIN", FALLING), 160, 134);
    drawCross(f, p, 200, 140);
    drawMarkerTab(f, p);
    return f;
}

} // namespace screen_art
