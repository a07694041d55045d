// The contacts of a frame, tested first on the positions of the previous one:
// the pickup collected, an enemy's bite; and the pixel-exact overlap test.
#include "actors/contacts.h"

#include <algorithm>
#include <cmath>

#include "actors/hero.h"
#include "actors/pickup.h"
#include "actors/rules.h"
#include "state/game_state.h"
#include "state/pictures.h"

namespace
{

// A hero hit on the left half drifts right as it dies, else left.
constexpr float DRIFT_RIGHT_UP_TO_X = 170;

int nearest(float v)
{
    return int(std::nearbyint(v));
}

// Only walking or falling enemies bite, and only a walking or falling hero is hurt.
void enemyContact(FrameRecord& frame)
{
    Hero& hero = world.hero;
    for (int i = 1; i <= ENEMY_SLOTS; ++i) {
        const Enemy& e = world.enemies[i];
        bool exposed = hero.motion == HeroMotion::WALKING || hero.motion == HeroMotion::FALLING;
        if (!enemyBites(e) || hero.inPlay != 1 || !exposed)
            continue;
        if (pixelOverlap(nearest(hero.x), nearest(hero.y), frameImage(mainSheet, hero.frame), nearest(e.x),
                nearest(e.y), frameImage(enemySheet, e.frame))
            == 0)
            continue;
        frame.sound(SoundId::BITE);
        loseLife(hero.x <= DRIFT_RIGHT_UP_TO_X ? Facing::RIGHT : Facing::LEFT);
    }
}

} // namespace

void checkContacts(FrameRecord& frame)
{
    collectPickup(frame);
    enemyContact(frame);
}

uint16_t pixelOverlap(int x1, int y1, ImageView image1, int x2, int y2, ImageView image2)
{
    if (!image1.valid() || !image2.valid())
        return 0;
    int w1 = image1.width(), h1 = image1.height(), w2 = image2.width(), h2 = image2.height();
    int dx = x1 - x2, dy = y1 - y2;
    if (dx > w2 - 1 || dy > h2 - 1)
        return 0;
    int skipColumns = 0, skipRows = 0;
    if (dx < 0) {
        skipColumns = -dx;
        if (skipColumns >= w1)
            return 0;
        dx = 0;
    }
    if (dy < 0) {
        skipRows = -dy;
        if (skipRows >= h1)
            return 0;
        dy = 0;
    }
    int columns = std::min(w1 - skipColumns, w2 - dx), rows = std::min(h1 - skipRows, h2 - dy);
    for (int r = 0; r < rows; ++r) {
        const uint8_t* a = image1.pixels() + size_t(skipRows + r) * size_t(w1) + size_t(skipColumns);
        const uint8_t* b = image2.pixels() + size_t(dy + r) * size_t(w2) + size_t(dx);
        for (int c = 0; c < columns; ++c)
            if (a[c] != 0 && b[c] != 0)
                return b[c];
    }
    return 0;
}
