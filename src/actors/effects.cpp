// The effect particles: food pops, stars and the near weather.
#include "actors/effects.h"

#include "display/sprite_frames.h"
#include "platform/display_services.h"
#include "stages/stage_catalogue.h"
#include "state/game_random.h"
#include "state/game_state.h"
#include "state/pictures.h"

namespace
{

// Flying things fall a little faster than gravity alone would pull them.
constexpr float FLYING_DRAG = float(0.01);
// Below this screen y a flying thing is gone.
constexpr float FLYING_GONE_Y = 230;
constexpr int32_t NEAR_WEATHER_FRAME = 40;

struct StarLife {
    int32_t below;
    int32_t frame;
};
// A star shows a frame by its life; starting at 500 it shows 32, 33, then 34.
constexpr StarLife STAR_FRAMES[] = { { 600, baseFrames::STAR }, { 550, baseFrames::STAR + 1 },
    { 500, baseFrames::STAR + 2 }, { 450, baseFrames::STAR + 3 }, { 400, baseFrames::STAR + 4 } };

void moveNearWeather(Effect& e, const Weather& weather, Random& random)
{
    e.y += e.drift;
    if (weather.driftsLeft)
        e.x -= e.drift / 2;
    e.frame = NEAR_WEATHER_FRAME;
    if (e.y > 202 || (weather.driftsLeft && e.x < -10)) {
        e.y = float(randomInt(random, -10, 9));
        e.drift = float(weather.driftBase + 0.05 * randomInt(random, 1, 4));
        if (weather.driftsLeft)
            e.x = float(e.homeX);
    }
}

void moveFlying(Effect& e)
{
    e.vy = e.vy - game.gravity - FLYING_DRAG;
    e.y -= e.vy;
    if (e.dir == 1)
        e.x -= e.drift;
    if (e.dir == 2)
        e.x += e.drift;
    if (e.kind == EffectKind::FOOD_POP)
        e.frame = world.foodPopFrame;
    else
        for (const StarLife& star : STAR_FRAMES)
            if (e.life < star.below)
                e.frame = star.frame;
    if (e.y - float(game.scrollY) > FLYING_GONE_Y)
        e.active = 0;
}

} // namespace

void updateEffects(FrameRecord& frame)
{
    const Weather* weather = sceneryOf(game.stage).weather;
    for (int i = 1; i <= EFFECT_SLOTS; ++i) {
        Effect& e = world.effects[i];
        if (e.active != 1 || e.kind == EffectKind::FAR_WEATHER)
            continue;
        if (e.life > 0)
            --e.life;
        if (e.kind == EffectKind::WEATHER && weather)
            moveNearWeather(e, *weather, frame.random);
        if (e.kind == EffectKind::FOOD_POP || e.kind == EffectKind::SPARK)
            moveFlying(e);
    }
}

// A flying thing freed this frame has fallen below the screen: nothing of it shows.
void drawEffects()
{
    for (int i = 1; i <= EFFECT_SLOTS; ++i) {
        const Effect& e = world.effects[i];
        if (e.active != 1 || e.kind == EffectKind::FAR_WEATHER || e.frame < 1)
            continue;
        bool onScreen = e.kind == EffectKind::WEATHER;
        display().putImage(e.x, onScreen ? e.y : e.y - float(game.scrollY), frameImage(baseSheet, e.frame),
            PutMode::TRANSPARENT);
    }
}
