#include "display/playfield.h"

#include <cmath>

#include "platform/display_services.h"
#include "state/game_random.h"
#include "state/game_state.h"
#include "state/pictures.h"

namespace
{

constexpr int BACK_PASS = 2;
constexpr int FRONT_PASS = 1;

void put(float x, float y, ImageView image, PutMode mode = PutMode::TRANSPARENT)
{
    display().putImage(x, y, image, mode);
}

// Stage 4's far rain falls straight; stage 6's far snow drifts left and starts
// again from where it was first placed.
void drawFarWeather()
{
    bool snow = game.stage == 6;
    for (int i = 1; i <= EFFECT_SLOTS; ++i) {
        Effect& e = world.effects[i];
        if (e.active != 1 || e.kind != FAR_WEATHER)
            continue;
        e.y += e.drift;
        if (snow)
            e.x -= e.drift / 2;
        e.frame = 41;
        if (e.y > 202 || (snow && e.x < -10)) {
            if (snow)
                e.x = float(e.homeX);
            e.y = float(randomInt(-10, 9));
            e.drift = float(randomInt(1, 4) * 0.05 + (snow ? 1.0 : 2.0));
        }
        put(e.x, e.y, frameImage(baseSheet, 41));
    }
}

// The flying things of stage 2: each pass moves and draws the items of its layer.
void stageTwoDecor(int pass)
{
    for (int i = 1; i <= 5; ++i) {
        DecorItem& d = world.decorItems[i];
        if (d.layer != pass)
            continue;
        d.x += d.speed;
        if (d.x > 324) {
            d.y = float(randomInt(1, 170));
            d.x = float(-20 - randomInt(1, 10));
            int32_t k1 = randomInt(1, 3), k2 = randomInt(1, 2), k3 = randomInt(1, 2);
            d.layer = k3;
            d.speed = float(k1 * 0.1 + 0.5);
            d.frame = 4 * k2 - 4;
        }
        if (d.layer == pass) {
            int v = pass == BACK_PASS ? game.bgScrollY : game.scrollY;
            put(d.x, d.y - float(v), frameImage(baseSheet, game.enemyWalkPhase1 + d.frame + 36));
        }
    }
}

// The smoke of stage 3's volcano rises, thins and starts again.
void risingDecor()
{
    for (int i = 1; i <= 3; ++i) {
        DecorItem& d = world.decorItems[i];
        d.x = 70;
        d.y -= d.riseSpeed;
        if (d.y < -100) {
            d.y = 21;
            d.riseSpeed = float(randomInt(1, 3) * 0.1 + 0.2);
        }
        d.frame = d.y < -10 ? 39 : d.y < 5 ? 38 : 37;
        put(d.x, d.y - float(game.bgScrollY), frameImage(baseSheet, d.frame));
    }
}

} // namespace

void drawBackdrop()
{
    const Hero& hero = world.hero;
    if (hero.inPlay == 1) {
        if (hero.y < 228 && hero.y > -50)
            game.bgScrollY = int32_t(std::nearbyint((hero.y - 228.0f) / 2.0f)) + game.bgScrollLimitY;
        else if (hero.y >= 228)
            game.bgScrollY = game.bgScrollLimitY;
    }
    put(0, 0, bgLayer3.view(), PutMode::OPAQUE);
    if (game.stage == 4)
        drawFarWeather();
    put(0, float(game.bgScrollLimitY - game.bgScrollY), bgLayer1.view());
    put(0, float(-game.bgScrollY), bgLayer2.view());
    if (game.stage == 6)
        drawFarWeather();
}

void drawStripItems()
{
    float divisor = game.stage == 3 ? 2.0f : 1.0f;
    for (int i = 1; i <= 40; ++i) {
        StripItem& item = world.stripItems[i];
        if (game.stage == 1 || game.stage == 3) {
            item.x -= item.speed / divisor;
            if (item.x < -99)
                item.x += 500;
        }
        if (game.wavePhase >= 1)
            put(item.x, item.y - float(game.bgScrollY) + float(game.bgScrollLimitY),
                frameImage(stripSheet, game.wavePhase), PutMode::OPAQUE);
    }
}

void drawBackDecor()
{
    if (game.stage == 2)
        stageTwoDecor(BACK_PASS);
    if (game.stage == 3) {
        put(0, float(game.bgScrollLimitY + 166 - game.bgScrollY), frontImage.view());
        risingDecor();
    }
}

void drawFrontDecor()
{
    if (game.stage == 2)
        stageTwoDecor(FRONT_PASS);
    if (game.stage == 5)
        put(120, float(game.bgScrollLimitY + 182 - game.scrollY), frontImage.view());
}

void drawTileMap()
{
    for (int col = 0; col <= game.mapLastColumn && col < MAP_CELLS; ++col)
        for (int row = 0; row <= game.mapLastRow && row < MAP_CELLS; ++row) {
            int32_t tile = stageMap[size_t(col)][size_t(row)];
            if (tile >= 1)
                put(float(TILE_WIDTH * col), float(TILE_HEIGHT * row - game.scrollY),
                    frameImage(baseSheet, tile));
        }
}
