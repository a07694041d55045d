// Rough times from every place of the playfield to some food, along levels, pits and pod rides.
#include "bot/route_map.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "actors/rules.h"
#include "state/game_state.h"

namespace
{

constexpr int SPOT_PIXELS = 8;
constexpr double WALK_FRAMES = SPOT_PIXELS / double(HERO_WALK_SPEED);
constexpr double FALL_FRAMES = 40;
constexpr double DROP_TO_POD_FRAMES = 20;
constexpr int LEFT_POD_SPOT = 1; // x 6 when stepping off
constexpr int RIGHT_POD_SPOT = 35; // x 286
constexpr double RED_POD = 1e6;
constexpr double RISKY_POD = 600;
constexpr double FULL_FLIGHT_FRAMES = 330;
// Walking or landing near a biting enemy costs as much as a long detour.
constexpr float ENEMY_REACH = 48;
constexpr double NEAR_ENEMY = 300;

// Where a rider hits the bottom of its pod.
constexpr double POD_CONTACT_Y = SCROLL_LIMIT_Y + POD_CONTACT_BELOW_LIMIT;

double lineOf(int level)
{
    return double(TILE_HEIGHT) * level;
}

// Frames from a pod contact until the rise passes a level's line.
double riseFrames(int level)
{
    double y = POD_CONTACT_Y, vy = HERO_BOUNCE_SPEED;
    int frames = 0;
    while (y > lineOf(level) && vy > 0 && frames < 400) {
        vy -= GRAVITY;
        y -= vy;
        ++frames;
    }
    return vy > 0 ? frames : RouteMap::FAR;
}

int levelOf(float y)
{
    return std::clamp(int(std::lround((y - 1) / TILE_HEIGHT)), 0, RouteMap::LEVELS - 1);
}

int spotOf(float x)
{
    return std::clamp(int(std::lround(x / SPOT_PIXELS)), 0, RouteMap::SPOTS - 1);
}

// Whether a walker at this spot of a level drops through the floor there.
bool pitAt(int level, int spot)
{
    float x = float(spot * SPOT_PIXELS);
    if (x <= FIRST_PIT_X || x >= LAST_PIT_X)
        return false;
    int column = int(std::floor((x + 16) / 32));
    return stageMap[size_t(column)][size_t(level)] == 0;
}

// The extra cost of a pod contact: a yellow pod turns red, a red one kills.
double podRisk(int side)
{
    int32_t count = game.podCount[size_t(side)];
    return count >= 3 ? RED_POD : count == 2 ? RISKY_POD : 0;
}

// What passing a spot costs beyond the time: the enemies that walk there now.
double enemyCost(int level, int spot)
{
    double cost = 0;
    float x = float(spot * SPOT_PIXELS);
    for (int i = 1; i <= ENEMY_SLOTS; ++i) {
        const Enemy& e = world.enemies[i];
        bool biting = e.motion == EnemyMotion::CHASING || e.motion == EnemyMotion::FALLING;
        if (e.active == 1 && biting && levelOf(e.y) == level && std::fabs(e.x - x) < ENEMY_REACH)
            cost += NEAR_ENEMY;
    }
    return cost;
}

} // namespace

constexpr int POD_NODE = RouteMap::LEVELS * RouteMap::SPOTS;

void RouteMap::build(const std::vector<int>& foods, bool shunEnemies)
{
    shunEnemies_ = shunEnemies;
    std::vector<std::pair<double, int>> sources;
    for (int i : foods) {
        const FoodItem& f = world.food[i];
        int level = int(std::lround((f.y - FOOD_CELL_Y) / TILE_HEIGHT));
        // Eaten from x 32c - 4 to 32c + 16: the spots around the food's x - 5.
        for (int spot = spotOf(f.x - 13); spot <= spotOf(f.x + 3); ++spot)
            if (level >= 0 && level < LEVELS)
                sources.push_back({ 0, level * SPOTS + spot });
    }
    search(sources);
}

void RouteMap::buildToPod(int side)
{
    shunEnemies_ = true;
    search({ { 0, POD_NODE + side } });
}

// Backwards from the sources: the time to reach one of them from each place.
void RouteMap::search(std::vector<std::pair<double, int>> sources)
{
    using Entry = std::pair<double, int>; // time, node
    std::array<double, POD_NODE + 2> best;
    best.fill(FAR);
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    for (auto [time, node] : sources)
        if (time < best[size_t(node)]) {
            best[size_t(node)] = time;
            open.push({ time, node });
        }
    // Predecessors of a node: where a walker comes from to reach it.
    auto relax = [&](int node, double time) {
        if (time < best[size_t(node)]) {
            best[size_t(node)] = time;
            open.push({ time, node });
        }
    };
    while (!open.empty()) {
        auto [time, node] = open.top();
        open.pop();
        if (time > best[size_t(node)])
            continue;
        if (node >= POD_NODE) {
            // A pod is reached by walking off an end of any level.
            int side = node - POD_NODE;
            for (int level = 0; level < LEVELS; ++level)
                relax(level * SPOTS + (side == 0 ? 0 : SPOTS - 1), time + DROP_TO_POD_FRAMES);
            continue;
        }
        int level = node / SPOTS, spot = node % SPOTS;
        double here = shunEnemies_ ? enemyCost(level, spot) : 0;
        for (int from : { spot - 1, spot + 1 })
            if (from >= 0 && from < SPOTS && !pitAt(level, from))
                relax(level * SPOTS + from, time + WALK_FRAMES + here);
        if (level > 0 && pitAt(level - 1, spot))
            relax((level - 1) * SPOTS + spot, time + FALL_FRAMES + here);
        // Stepping off a pod at this level.
        if (spot == LEFT_POD_SPOT || spot == RIGHT_POD_SPOT) {
            int side = spot == LEFT_POD_SPOT ? 0 : 1;
            relax(POD_NODE + side, time + riseFrames(level) + podRisk(side));
        }
    }
    for (int level = 0; level < LEVELS; ++level)
        for (int spot = 0; spot < SPOTS; ++spot)
            toFood_[size_t(level)][size_t(spot)] = best[size_t(level * SPOTS + spot)];
    for (int side : { 0, 1 }) {
        podToFood_[size_t(side)] = best[size_t(POD_NODE + side)];
        for (int level = 0; level < LEVELS; ++level)
            stepOffToFood_[size_t(side)][size_t(level)]
                = best[size_t(level * SPOTS + (side == 0 ? LEFT_POD_SPOT : RIGHT_POD_SPOT))];
    }
}

double RouteMap::at(int level, int spot) const
{
    return toFood_[size_t(level)][size_t(spot)];
}

double RouteMap::fromPod(int side, float y, float vy) const
{
    // Rising: each level still ahead is reached on this flight; else after the
    // next contact.
    double bestTime
        = podToFood_[size_t(side)] + (vy > 0 ? FULL_FLIGHT_FRAMES : std::max(0.0, (POD_CONTACT_Y - y) / 3.0));
    if (vy <= 0)
        return bestTime;
    double ry = y, rvy = vy;
    for (int frames = 1; frames < 300 && rvy > 0; ++frames) {
        rvy -= GRAVITY;
        ry -= rvy;
        for (int level = 0; level < LEVELS; ++level)
            if (std::fabs(ry - lineOf(level)) < STEP_OFF_WINDOW)
                bestTime = std::min(bestTime, frames + stepOffToFood_[size_t(side)][size_t(level)]);
    }
    return bestTime;
}

double RouteMap::fromHero(const Hero& hero) const
{
    switch (hero.motion) {
    case HeroMotion::BOUNCING:
    case HeroMotion::POD_CONTACT:
        return fromPod(hero.x < POD_SIDE_X ? 0 : 1, hero.y,
            hero.motion == HeroMotion::POD_CONTACT ? HERO_BOUNCE_SPEED : hero.vy);
    case HeroMotion::FALLING:
        return FALL_FRAMES / 2
            + at(std::min(levelOf(float(hero.fallStartY)) + 1, LEVELS - 1), spotOf(hero.x));
    case HeroMotion::WALKING:
        break;
    }
    return at(levelOf(hero.y), spotOf(hero.x));
}

Steer RouteMap::steer(const Hero& hero) const
{
    if (hero.motion == HeroMotion::WALKING) {
        int level = levelOf(hero.y);
        double left = at(level, spotOf(hero.x - SPOT_PIXELS)),
               right = at(level, spotOf(hero.x + SPOT_PIXELS));
        if (hero.x < SPOT_PIXELS)
            left = podToFood_[0];
        if (hero.x > SPOTS * SPOT_PIXELS - 2 * SPOT_PIXELS)
            right = podToFood_[1];
        return left < right ? Steer::LEFT : right < left ? Steer::RIGHT : Steer::NONE;
    }
    if (hero.motion != HeroMotion::BOUNCING || hero.vy <= 0)
        return Steer::NONE;
    // Rising: step off at this line when no later line of the flight is better.
    int side = hero.x < POD_SIDE_X ? 0 : 1;
    int here = -1;
    for (int level = 0; level < LEVELS; ++level)
        if (std::fabs(hero.y - hero.vy - float(lineOf(level))) < STEP_OFF_WINDOW)
            here = level;
    if (here < 0)
        return Steer::NONE;
    double stepHere = stepOffToFood_[size_t(side)][size_t(here)];
    Hero later = hero;
    later.y = float(lineOf(here)) - 5;
    if (stepHere > fromPod(side, later.y, hero.vy - 0.2f))
        return Steer::NONE;
    return side == 0 ? Steer::RIGHT : Steer::LEFT;
}
