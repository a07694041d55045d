#pragma once
#include <cstdint>

// What a stage's scenery does beyond its three pictures: one column of the stage
// catalogue, read by the stage loader and by the playfield drawing.

enum class Decor { NONE, FLYERS, SMOKE };

// Falling weather: where its particles start, how fast they fall, and how its far
// layer moves.
struct Weather {
    int32_t rightmostX; // particles start at x 5..rightmostX
    double driftBase; // a particle falls (1..4) x 0.05 + driftBase a frame
    bool farInFront; // the far layer is drawn over the picture layers, not behind them
    bool driftsLeft; // far particles drift left by half their fall and start again where they began
};

constexpr Weather RAIN { .rightmostX = 314, .driftBase = 2.0, .farInFront = false, .driftsLeft = false };
constexpr Weather SNOW { .rightmostX = 414, .driftBase = 1.0, .farInFront = true, .driftsLeft = true };

// The stage's scenery piece: the part of its picture that is captured, and where it
// is drawn, at (x, bgScrollLimitY + top - the scroll it follows).
struct FrontPiece {
    const char* file; // nullptr: none
    int right, bottom; // inclusive corner of the rectangle captured from (0, 0)
    bool inFront; // after the actors, following the playfield; else behind the map, with the background
    float x;
    int32_t top;
};

struct Scenery {
    float stripDivisor; // the water or lava strip moves speed / divisor a frame; 0: no strip
    int32_t stripTop; // y of the strip's top row of pieces
    bool stripPlacedAtLoad; // placed afresh at every load, not once per game
    const Weather* weather; // nullptr: none
    Decor decor;
    FrontPiece front;
};
