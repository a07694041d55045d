#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "bot/route_map.h"
#include "platform/random.h"
#include "state/play_snapshot.h"

// Plays the game ahead on copies: for each way to steer the next few frames, and
// for each of the nearest foods and each pod, it follows the route there for a
// few seconds. The plans are ranked by their play-outs (food eaten soon, no life
// lost, near the next food and not cornered at the end), and the best one whose
// end still leaves the hero a way out wins. When nothing has been eaten for a
// while, longer walks that lure the enemies away are tried, and followed longer.
class LookAhead
{
public:
    static constexpr int FOLLOW_FRAMES = 240; // after the first move the route is followed this long
    static constexpr int TARGETS = 3;
    static constexpr int LURE_FRAMES = 240;
    // Stalled, every plan is followed longer: luring the enemies away and coming
    // back for the food takes a while.
    static constexpr int STALLED_FOLLOW_FRAMES = 420;
    // The best plans are checked in turn for a way out at their end: some route
    // the hero lives on along for this long.
    static constexpr size_t WAY_OUT_CHECKS = 4;
    static constexpr int WAY_OUT_FRAMES = 180;
    static constexpr double KEEP_ROUTE = 150;

    // Chooses a plan from the game as it stands, with the random numbers it draws
    // from: a first steering, then a route to follow. The game is left as it was.
    // `stalled`: nothing eaten for a long while, so longer lures are tried too.
    void decide(const Random& gameRandom, bool stalled);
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
    // The value of a plan played out from `start`; `end`, when given, takes the
    // game as a play-out that ran its length left it.
    double playOut(
        const PlaySnapshot& start, FirstMove first, const RouteMap& route, PlaySnapshot* end = nullptr);
    std::vector<int> nearestFoods();
    bool wayOut(const PlaySnapshot& end) const;

    std::vector<RouteMap> routes_;
    int lastRoute_ = -1; // the route the last choice followed: kept unless another is clearly better
    FirstMove first_ { Steer::NONE, 0 };
    RouteMap toAll_;
    bool stalled_ = false;
};
