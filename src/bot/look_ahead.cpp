// The automatic player's look-ahead: each first move and route played on from a
// snapshot of the play, with the steps of play alone.
#include "bot/look_ahead.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "actors/pods.h"
#include "actors/rules.h"
#include "actors/walking.h"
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
constexpr double TRAPPED = 5e6;
// Closer than this in y, an enemy walks on the hero's level.
constexpr float SAME_LEVEL_DY = 20;

// The arrows a steering holds, as the steps of play poll them.
auto heldArrows(const Steer& steer)
{
    return [&steer](int scanCode) {
        return (scanCode == scan::LEFT && steer == Steer::LEFT)
            || (scanCode == scan::RIGHT && steer == Steer::RIGHT);
    };
}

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
        if (enemyBites(e) && std::fabs(e.y - hero.y) < SAME_LEVEL_DY && ahead > -8 && ahead < AVOID_DX)
            return right ? Steer::LEFT : Steer::RIGHT;
    }
    return steer;
}

// Enemies close on the hero's level, or on the level a fall lands on.
double crowding()
{
    const Hero& hero = world.hero;
    float levelY = hero.motion == HeroMotion::FALLING ? float(hero.fallStartY + TILE_HEIGHT) : hero.y;
    double penalty = 0;
    for (int i = 1; i <= ENEMY_SLOTS; ++i) {
        const Enemy& e = world.enemies[i];
        if (enemyBites(e) && std::fabs(e.y - levelY) < SAME_LEVEL_DY && std::fabs(e.x - hero.x) < CROWDED_DX)
            penalty += CROWDED * (1 - std::fabs(e.x - hero.x) / CROWDED_DX);
    }
    return penalty;
}

// Walking between two biting enemies, or between one and a red pod, on a level
// with no pit in between: the hero cannot get out, and dies soon after the
// play-out ends.
bool trapped()
{
    const Hero& hero = world.hero;
    if (hero.motion != HeroMotion::WALKING)
        return false;
    constexpr float NONE = 1e9f;
    float left = -NONE, right = NONE;
    for (int i = 1; i <= ENEMY_SLOTS; ++i) {
        const Enemy& e = world.enemies[i];
        if (!enemyBites(e) || std::fabs(e.y - hero.y) >= SAME_LEVEL_DY)
            continue;
        if (e.x < hero.x)
            left = std::max(left, e.x);
        else
            right = std::min(right, e.x);
    }
    if (left == -NONE && right == NONE)
        return false;
    // A red pod closes its end of the level.
    constexpr int32_t RED = int32_t(PodColour::RED);
    if ((left == -NONE && game.podCount[0] < RED) || (right == NONE && game.podCount[1] < RED))
        return false;
    int32_t first = left == -NONE ? 0 : columnAt(left + WALKER_FRONT_EDGE) + 1;
    int32_t last = right == NONE ? game.mapLastColumn : columnAt(right + WALKER_BACK_EDGE) - 1;
    for (int32_t column = first; column <= last; ++column) {
        float middle = float(TILE_WIDTH * column + TILE_WIDTH / 2);
        if (mapCode(column, hero.row) == 0 && middle > FIRST_PIT_X && middle < LAST_PIT_X)
            return false;
    }
    return true;
}

} // namespace

double LookAhead::playOut(
    const PlaySnapshot& start, FirstMove first, const RouteMap& route, PlaySnapshot* end)
{
    Random random;
    restorePlay(start, random);
    Steer steer = Steer::NONE;
    // Food is worth more the sooner it is eaten, so a plan never puts it off.
    double eaten = 0;
    int horizon = first.frames + (stalled_ ? STALLED_FOLLOW_FRAMES : FOLLOW_FRAMES);
    for (int frame = 0; frame < horizon; ++frame) {
        steer = frame < first.frames ? first.steer : awayFromEnemies(route.steer(world.hero));
        int32_t before = game.foodEaten;
        FrameRecord step(heldArrows(steer), random);
        stepPlayFrame(step);
        if (world.hero.inPlay != 1)
            return DEATH + frame;
        if (game.foodEaten == game.foodTotal)
            return game.stageCleared == 1 ? CLEARED - frame : SKIPPED; // a stage is won by eating
        eaten += (game.foodEaten - before) * (FOOD_VALUE - frame);
    }
    if (end)
        *end = capturePlay(random);
    return eaten - toAll_.fromHero(world.hero) - crowding() - (trapped() ? TRAPPED : 0);
}

// From the game as a play-out left it: whether some route lets the hero live on
// for a while, so the plan does not end in a corner it cannot leave.
bool LookAhead::wayOut(const PlaySnapshot& end) const
{
    std::vector<const RouteMap*> ways { &toAll_ };
    for (const RouteMap& route : routes_)
        ways.push_back(&route);
    for (const RouteMap* way : ways) {
        Random random;
        restorePlay(end, random);
        Steer steer = Steer::NONE;
        for (int frame = 0; frame < WAY_OUT_FRAMES && world.hero.inPlay == 1 && !allFoodEaten(); ++frame) {
            steer = awayFromEnemies(way->steer(world.hero));
            FrameRecord step(heldArrows(steer), random);
            stepPlayFrame(step);
        }
        if (world.hero.inPlay == 1)
            return true;
    }
    return false;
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

void LookAhead::decide(const Random& gameRandom, bool stalled)
{
    const PlaySnapshot start = capturePlay(gameRandom);
    stalled_ = stalled;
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
    constexpr FirstMove MOVES[] = { { Steer::NONE, 0 }, { Steer::NONE, 10 }, { Steer::LEFT, 10 },
        { Steer::RIGHT, 10 }, { Steer::LEFT, 60 }, { Steer::RIGHT, 60 }, { Steer::LEFT, 120 },
        { Steer::RIGHT, 120 }, { Steer::LEFT, LURE_FRAMES }, { Steer::RIGHT, LURE_FRAMES } };
    // Long walks to the ends lure the enemies onto the pods: worth a look only
    // once the hero has eaten nothing for a while.
    const size_t moves = stalled ? std::size(MOVES) : std::size(MOVES) - 2;
    struct Choice {
        double value;
        FirstMove first;
        int route;
    };
    std::vector<Choice> choices;
    for (size_t m = 0; m < moves; ++m)
        for (int k = 0; k < int(routes_.size()); ++k) {
            FirstMove first = MOVES[m];
            bool keeps = k == lastRoute_ && first.frames == 0;
            double value = playOut(start, first, routes_[size_t(k)]) + (keeps ? KEEP_ROUTE : 0);
            choices.push_back({ value, first, k });
        }
    std::stable_sort(
        choices.begin(), choices.end(), [](const Choice& a, const Choice& b) { return a.value > b.value; });
    // The best plans in turn: the first whose end leaves the hero a way out wins.
    const Choice* chosen = &choices.front();
    for (size_t k = 0; k < choices.size() && k < WAY_OUT_CHECKS && choices[k].value > DEATH / 2; ++k) {
        const Choice& c = choices[k];
        if (c.value > CLEARED / 2)
            break;
        PlaySnapshot end = start; // a play-out cut short by the skip pickup ends where it began
        playOut(start, c.first, routes_[size_t(c.route)], &end);
        if (wayOut(end)) {
            chosen = &c;
            break;
        }
    }
    lastRoute_ = chosen->route;
    first_ = chosen->first;
    Random discarded; // the game's own generator was never drawn from
    restorePlay(start, discarded);
}
