#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "bot/route_map.h"
#include "platform/random.h"
#include "state/play_snapshot.h"

// Plays the game ahead on copies: for each way to steer the next few frames, and
// for each of the nearest foods, it follows the route to that food for a few
// seconds. The steering whose play-outs go best wins: food eaten soon, no life
// lost, near the next food at the end.
class LookAhead
{
public:
    static constexpr int FOLLOW_FRAMES = 240; // after the first move the route is followed this long
    static constexpr int TARGETS = 3;
    static constexpr double KEEP_ROUTE = 150;

    // Chooses a plan from the game as it stands, with the random numbers it draws
    // from: a first steering, then a route to follow. The game is left as it was.
    void decide(const Random& gameRandom);
    // The plan's steering for the next frame of the real game, the same as the
    // play-outs followed; frames count from the decision.
    Steer follow(int frame) const;

private:
    // A first move: a steering held so long. A long walk one way lures the
    // enemies of the other levels after the hero.
    struct FirstMove {
        Steer steer;
        int frames;
    };
    double playOut(const PlaySnapshot& start, FirstMove first, const RouteMap& route);
    std::vector<int> nearestFoods();

    std::vector<RouteMap> routes_;
    int lastRoute_ = -1; // the route the last choice followed: kept unless another is clearly better
    FirstMove first_ { Steer::NONE, 0 };
    RouteMap toAll_;
};
