#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "state/world_records.h"

// The keys the automatic player holds during a frame of play.
enum class Steer : uint8_t { NONE, LEFT, RIGHT };

// Frames a hero needs, roughly, from any place of the playfield to some food:
// walking along the levels, dropping through pits, and riding the pods up to any
// level. It guides the automatic player past what its look-ahead can see.
class RouteMap
{
public:
    static constexpr int LEVELS = 7;
    static constexpr int SPOTS = 40; // every 8 pixels of a level
    static constexpr double FAR = 1e9;

    // Works the times out toward these food items (numbers of the food table),
    // for the current stage and pods.
    void build(const std::vector<int>& foods, bool shunEnemies = true);
    // Works the times out toward the bottom of a pod (0 left, 1 right), where no
    // enemy can hurt the hero.
    void buildToPod(int side);
    // The time from where the hero is now (walking, falling or riding).
    double fromHero(const Hero& hero) const;
    // The steering that follows the route: which way to walk, when to step off.
    Steer steer(const Hero& hero) const;

private:
    void search(std::vector<std::pair<double, int>> sources);
    bool shunEnemies_ = true;
    double at(int level, int spot) const;
    double fromPod(int side, float y, float vy) const;

    std::array<std::array<double, SPOTS>, LEVELS> toFood_ {};
    std::array<double, 2> podToFood_ {}; // from the bottom of each pod
    std::array<std::array<double, LEVELS>, 2> stepOffToFood_ {}; // once off a pod at a level
};
