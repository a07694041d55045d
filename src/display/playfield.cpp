// The playfield's scenery: the picture layers, the far weather, the water or
// lava strip, the decorations and the map's tiles.
#include "display/playfield.h"

#include <cmath>

#include "display/sprite_frames.h"
#include "platform/display_services.h"
#include "state/game_random.h"
#include "state/game_state.h"
#include "state/pictures.h"

namespace
{

constexpr int BACK_PASS = 2;
constexpr int FRONT_PASS = 1;
// The background follows the hero between these heights.
constexpr float BACKDROP_LOW_Y = 228;
constexpr float BACKDROP_HIGH_Y = -50;

void put(float x, float y, ImageView image, PutMode mode = PutMode::TRANSPARENT)
{
    display().putImage(x, y, image, mode);
}

// Rain falls straight; snow drifts left and starts again from where it was
// first placed.
void updateFarWeather(const Weather& weather, Random& random)
{
    for (int i = 1; i <= EFFECT_SLOTS; ++i) {
        Effect& e = world.effects[i];
        if (e.active != 1 || e.kind != EffectKind::FAR_WEATHER)
            continue;
        e.y += e.drift;
        if (weather.driftsLeft)
            e.x -= e.drift / 2;
        e.frame = baseFrames::WEATHER;
        // Rain starts again only below y 202 and keeps its x. Snow also starts again once it has
        // left the screen on the left, and goes back to homeX either way.
        if (e.y > 202 || (weather.driftsLeft && e.x < -10)) {
            if (weather.driftsLeft)
                e.x = float(e.homeX);
            // Height and speed are drawn from one shared generator, so swapping these two lines
            // would change both for the same random sequence. Rain then falls 2.05 to 2.2 a frame,
            // snow 1.05 to 1.2.
            e.y = float(randomInt(random, -10, 9));
            e.drift = float(randomInt(random, 1, 4) * 0.05 + weather.driftBase);
        }
    }
}

void drawFarWeather()
{
    for (int i = 1; i <= EFFECT_SLOTS; ++i) {
        const Effect& e = world.effects[i];
        if (e.active == 1 && e.kind == EffectKind::FAR_WEATHER)
            put(e.x, e.y, frameImage(baseSheet, baseFrames::WEATHER));
    }
}

// Stage 2's flyers: each pass moves the items of its layer. One that starts again
// in the other layer is drawn by neither pass this frame; one that moves from the
// back to the front moves again with the front.
void updateFlyers(int pass, FrameRecord& frame)
{
    for (int i = 1; i <= 5; ++i) {
        DecorItem& d = world.decorItems[i];
        if (d.layer != pass)
            continue;
        d.x += d.speed;
        // A flyer past the right edge comes back 21 to 30 pixels left of the screen, at a new
        // height, so it glides in instead of popping up.
        if (d.x > 324) {
            d.y = float(randomInt(frame.random, 1, 170));
            d.x = float(-20 - randomInt(frame.random, 1, 10));
            // Declarators are evaluated from left to right, which fixes the order of the three
            // draws. They give a speed of 0.6 to 0.8, a frame offset of 0 or 4 and layer 1 or 2.
            int32_t k1 = randomInt(frame.random, 1, 3), k2 = randomInt(frame.random, 1, 2),
                    k3 = randomInt(frame.random, 1, 2);
            d.layer = k3;
            d.speed = float(k1 * 0.1 + 0.5);
            d.frame = 4 * k2 - 4;
        }
        // The drawing goes by this record and not by d.layer, which may have changed since the
        // move. A flyer sent from the back to the front gets 0 here, then 1 when the front pass
        // reaches it.
        frame.flyerPass[size_t(i)] = d.layer == pass ? pass : 0;
    }
}

void drawFlyers(int pass, const FrameRecord& frame)
{
    // Back flyers follow the background's scroll and front ones the playfield's, so each stays
    // with the scenery around it.
    int32_t scroll = pass == BACK_PASS ? game.bgScrollY : game.scrollY;
    for (int i = 1; i <= 5; ++i) {
        const DecorItem& d = world.decorItems[i];
        if (frame.flyerPass[size_t(i)] == pass)
            put(d.x, d.y - float(scroll),
                frameImage(baseSheet, game.enemyWalkPhase1 + d.frame + baseFrames::FLYER_BEFORE));
    }
}

// Stage 3's crater smoke rises, thins and starts again.
void updateSmoke(Random& random)
{
    for (int i = 1; i <= 3; ++i) {
        DecorItem& d = world.decorItems[i];
        d.x = 70;
        d.y -= d.riseSpeed;
        // The puff climbs from 21 to -100 at 0.3 to 0.5 a frame, so one rise takes roughly 240 to
        // 400 frames.
        if (d.y < -100) {
            d.y = 21;
            d.riseSpeed = float(randomInt(random, 1, 3) * 0.1 + 0.2);
        }
        // The frame is chosen after the restart, so a puff put back at 21 is drawn thick at once
        // and not with its last thin frame.
        d.frame = d.y < -10 ? baseFrames::SMOKE_THINNEST
            : d.y < 5       ? baseFrames::SMOKE_THIN
                            : baseFrames::SMOKE;
    }
}

void drawSmoke()
{
    for (int i = 1; i <= 3; ++i) {
        const DecorItem& d = world.decorItems[i];
        put(d.x, d.y - float(game.bgScrollY), frameImage(baseSheet, d.frame));
    }
}

void drawFrontPiece(const FrontPiece& front, int32_t scroll)
{
    put(front.x, float(game.bgScrollLimitY + front.top - scroll), frontImage.view());
}

} // namespace

void updateBackdrop(const Scenery& scenery, FrameRecord& frame)
{
    const Hero& hero = world.hero;
    if (hero.inPlay == 1) {
        // The background moves half as far as the hero: at y 128 it is (128 - 228) / 2 = -50 from
        // its limit. Halves round to the even number by default, so y 225 gives -1.5 and then -2.
        // At -50 or higher up, the last scroll is kept.
        if (hero.y < BACKDROP_LOW_Y && hero.y > BACKDROP_HIGH_Y)
            game.bgScrollY = int32_t(std::nearbyint((hero.y - BACKDROP_LOW_Y) / 2.0f)) + game.bgScrollLimitY;
        else if (hero.y >= BACKDROP_LOW_Y)
            game.bgScrollY = game.bgScrollLimitY;
    }
    if (scenery.weather)
        updateFarWeather(*scenery.weather, frame.random);
}

void updateStripItems(const Scenery& scenery)
{
    // A divisor of 0 marks a stage without a strip, and leaving here also avoids dividing by it.
    if (scenery.stripDivisor <= 0)
        return;
    for (int i = 1; i <= STRIP_SLOTS; ++i) {
        StripItem& item = world.stripItems[i];
        item.x -= item.speed / scenery.stripDivisor;
        // Adding 500, and not setting a fixed x, keeps the distance travelled past the edge: -101
        // becomes 399, so pieces moving at one speed keep their spacing.
        if (item.x < -99)
            item.x += 500;
    }
}

void updateBackDecor(const Scenery& scenery, FrameRecord& frame)
{
    if (scenery.decor == Decor::FLYERS)
        updateFlyers(BACK_PASS, frame);
    // Smoke has no front pass, so it is moved here once a frame.
    if (scenery.decor == Decor::SMOKE)
        updateSmoke(frame.random);
}

void updateFrontDecor(const Scenery& scenery, FrameRecord& frame)
{
    if (scenery.decor == Decor::FLYERS)
        updateFlyers(FRONT_PASS, frame);
}

// The far weather falls behind the picture layers, or in front of them in the snow.
void drawBackdrop(const Scenery& scenery)
{
    put(0, 0, bgLayer3.view(), PutMode::OPAQUE);
    if (scenery.weather && !scenery.weather->farInFront)
        drawFarWeather();
    // Both layers shift by the same scroll, with layer 1 bgScrollLimitY lower than layer 2. At the
    // limit layer 1 therefore stands at y 0.
    put(0, float(game.bgScrollLimitY - game.bgScrollY), bgLayer1.view());
    put(0, float(-game.bgScrollY), bgLayer2.view());
    if (scenery.weather && scenery.weather->farInFront)
        drawFarWeather();
}

void drawStripItems()
{
    // The phase is used as the frame number, and frames count from 1.
    if (game.wavePhase < 1)
        return;
    for (int i = 1; i <= STRIP_SLOTS; ++i) {
        const StripItem& item = world.stripItems[i];
        // The same offset as picture layer 1, so the strip stays in place against it while the
        // background scrolls.
        put(item.x, item.y - float(game.bgScrollY) + float(game.bgScrollLimitY),
            frameImage(stripSheet, game.wavePhase), PutMode::OPAQUE);
    }
}

void drawBackDecor(const Scenery& scenery, const FrameRecord& frame)
{
    if (scenery.decor == Decor::FLYERS)
        drawFlyers(BACK_PASS, frame);
    // The piece covers the back flyers, and the smoke drawn after it lies over the piece.
    if (scenery.front.file && !scenery.front.inFront)
        drawFrontPiece(scenery.front, game.bgScrollY);
    if (scenery.decor == Decor::SMOKE)
        drawSmoke();
}

void drawFrontDecor(const Scenery& scenery, const FrameRecord& frame)
{
    if (scenery.decor == Decor::FLYERS)
        drawFlyers(FRONT_PASS, frame);
    if (scenery.front.file && scenery.front.inFront)
        drawFrontPiece(scenery.front, game.scrollY);
}

void drawTileMap(int32_t scrollY)
{
    // The last column and row are inclusive. The MAP_CELLS tests cap both loops whatever those two
    // say.
    for (int col = 0; col <= game.mapLastColumn && col < MAP_CELLS; ++col)
        for (int row = 0; row <= game.mapLastRow && row < MAP_CELLS; ++row) {
            int32_t tile = stageMap[size_t(col)][size_t(row)];
            // A cell holds its tile's frame number in the base sheet; 0 or less is an empty cell.
            if (tile >= 1)
                put(float(TILE_WIDTH * col), float(TILE_HEIGHT * row - scrollY), frameImage(baseSheet, tile));
        }
}
