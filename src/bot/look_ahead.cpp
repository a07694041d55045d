// The automatic player's look-ahead: each first move and route played on from a
// snapshot of the play, with the steps of play alone.
#include "bot/look_ahead.h"

#include <algorithm>
#include <cmath>

#include "actors/rules.h"
#include "platform/scan_codes.h"
#include "shell/play_frame.h"

namespace
{

constexpr double FOOD_VALUE = 10000;
constexpr double DEATH = -1e7;
constexpr double CLEARED = 1e7;
constexpr double SKIPPED = -1e6;
// Ending next to a chasing enemy on the hero's level is asking for trouble.
constexpr float CROWDED_DX = 48;
constexpr double CROWDED = 400;
constexpr float AVOID_DX = 56;

// Turns a walking hero away from a biting enemy just ahead on its level.
Steer awayFromEnemies(Steer steer)
{
    const Hero& hero = world.hero;
    if (hero.motion != HeroMotion::WALKING)
        return steer;
    bool right = steer == Steer::RIGHT || (steer == Steer::NONE && hero.facing == Facing::RIGHT);
    for (int i = 1; i <= ENEMY_SLOTS; ++i) {
        const Enemy& e = world.enemies[i];
        float ahead = right ? e.x - hero.x : hero.x - e.x;
        if (enemyBites(e) && std::fabs(e.y - hero.y) < 20 && ahead > -8 && ahead < AVOID_DX)
            return right ? Steer::LEFT : Steer::RIGHT;
    }
    return steer;
}

double crowding()
{
    const Hero& hero = world.hero;
    double penalty = 0;
    for (int i = 1; i <= ENEMY_SLOTS; ++i) {
        const Enemy& e = world.enemies[i];
        if (enemyBites(e) && std::fabs(e.y - hero.y) < 20 && std::fabs(e.x - hero.x) < CROWDED_DX)
            penalty += CROWDED * (1 - std::fabs(e.x - hero.x) / CROWDED_DX);
    }
    return penalty;
}

} // namespace

double LookAhead::playOut(const PlaySnapshot& start, FirstMove first, const RouteMap& route)
{
    Random random;
    restorePlay(start, random);
    Steer steer = Steer::NONE;
    auto keyDown = [&steer](int scanCode) {
        return (scanCode == scan::LEFT && steer == Steer::LEFT)
            || (scanCode == scan::RIGHT && steer == Steer::RIGHT);
    };
    // Food is worth more the sooner it is eaten, so a plan never puts it off.
    double eaten = 0;
    for (int frame = 0; frame < first.frames + FOLLOW_FRAMES; ++frame) {
        steer = frame < first.frames ? first.steer : awayFromEnemies(route.steer(world.hero));
        int32_t before = game.foodEaten;
        PlayFrame step(keyDown, random);
        stepPlayFrame(step);
        if (world.hero.inPlay != 1)
            return DEATH + frame;
        if (game.foodEaten == game.foodTotal)
            return game.stageCleared == 1 ? CLEARED - frame : SKIPPED; // a stage is won by eating
        eaten += (game.foodEaten - before) * (FOOD_VALUE - frame);
    }
    return eaten - toAll_.fromHero(world.hero) - crowding();
}

// The alive foods the hero reaches soonest by the routes.
std::vector<int> LookAhead::nearestFoods()
{
    std::vector<std::pair<double, int>> byTime;
    RouteMap one;
    for (int i = 1; i <= game.foodTotal && i <= FOOD_SLOTS; ++i) {
        if (world.food[i].alive != 1)
            continue;
        one.build({ i });
        byTime.push_back({ one.fromHero(world.hero), i });
    }
    std::sort(byTime.begin(), byTime.end());
    std::vector<int> nearest;
    for (size_t k = 0; k < byTime.size() && k < size_t(TARGETS); ++k)
        nearest.push_back(byTime[k].second);
    return nearest;
}

Steer LookAhead::follow(int frame) const
{
    if (frame < first_.frames || lastRoute_ < 0)
        return first_.steer;
    return awayFromEnemies(routes_[size_t(lastRoute_)].steer(world.hero));
}

void LookAhead::decide(const Random& gameRandom)
{
    const PlaySnapshot start = capturePlay(gameRandom);
    std::vector<int> targets = nearestFoods(), all;
    for (int i = 1; i <= game.foodTotal && i <= FOOD_SLOTS; ++i)
        if (world.food[i].alive == 1)
            all.push_back(i);
    toAll_.build(all, false);
    // Toward each of the nearest foods, and toward each pod, where enemies cannot bite.
    routes_.assign(targets.size() + 2, RouteMap {});
    for (size_t k = 0; k < targets.size(); ++k)
        routes_[k].build({ targets[k] });
    routes_[targets.size()].buildToPod(0);
    routes_[targets.size() + 1].buildToPod(1);
    // The first, no move at all, follows a route straight away: kept on, the last
    // plan stays what it was.
    constexpr FirstMove MOVES[]
        = { { Steer::NONE, 0 }, { Steer::NONE, 10 }, { Steer::LEFT, 10 }, { Steer::RIGHT, 10 },
              { Steer::LEFT, 60 }, { Steer::RIGHT, 60 }, { Steer::LEFT, 120 }, { Steer::RIGHT, 120 } };
    FirstMove best = MOVES[0];
    double bestValue = -1e18;
    int bestRoute = -1;
    for (FirstMove first : MOVES)
        for (int k = 0; k < int(routes_.size()); ++k) {
            bool keeps = k == lastRoute_ && first.frames == 0;
            double value = playOut(start, first, routes_[size_t(k)]) + (keeps ? KEEP_ROUTE : 0);
            if (value > bestValue)
                bestValue = value, best = first, bestRoute = k;
        }
    lastRoute_ = bestRoute;
    first_ = best;
    Random discarded; // the game's own generator was never drawn from
    restorePlay(start, discarded);
}
