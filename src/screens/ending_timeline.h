#pragma once
#include <array>
#include <cstdint>
#include <limits>

// The ending as a table of frame ranges: what the figure shows, how it moves and
// what it says.

// How a row sets the figure's frame.
enum class FigurePose : int32_t {
    WALK, // walk phase + frame
    TALK, // talk phase + frame
    HOLD, // frame itself
    BELT, // one frame further every 18 frames, up to frame
};

struct EndingRow {
    int32_t first; // endTimer, after its increment
    int32_t last;
    FigurePose pose;
    int32_t frame;
    std::array<const char*, 3> lines {}; // nullptr: an empty caption line
    bool walks = false; // figureX + 0.8 a frame
    bool skipsFrame = false; // endTimer + 1 more
    bool placesBelt = false; // the belt (frame 13) lies where the figure stands
};

constexpr int32_t ENDING_LAST_TIMER = 3560; // the ending stops once the timer is above
constexpr float FIGURE_Y = 70.0f;
constexpr float FIGURE_STEP = 0.8f;
constexpr int32_t BELT_FRAME = 13;
constexpr int32_t BELT_SHOWN_AFTER = 2299;
constexpr int32_t SIGN_FRAME = 22;

constexpr std::array<EndingRow, 21> ENDING_TIMELINE { {
    { .first = 1, .last = 179, .pose = FigurePose::WALK, .frame = 0, .walks = true },
    { .first = 180, .last = 209, .pose = FigurePose::HOLD, .frame = 5 },
    { .first = 210,
        .last = 479,
        .pose = FigurePose::TALK,
        .frame = 13,
        .lines = { "CONGRATULATIONS!", "YOU HAVE FINISHED THE GAME." } },
    { .first = 480, .last = 519, .pose = FigurePose::HOLD, .frame = 5 },
    { .first = 520, .last = 559, .pose = FigurePose::TALK, .frame = 13, .lines = { nullptr, "RIGHT." } },
    { .first = 560, .last = 659, .pose = FigurePose::HOLD, .frame = 5 },
    { .first = 660,
        .last = 999,
        .pose = FigurePose::TALK,
        .frame = 13,
        .lines = { "DUE THE LIMITED PRODUCTION", "BUDGET WE WERE UNABLE TO PROVIDE", "A BETTER ENDING." } },
    { .first = 1000,
        .last = 1340,
        .pose = FigurePose::TALK,
        .frame = 13,
        .lines
        = { "BUT WE KNOW WHAT YOU REALLY", "WANT AND HAVE BEEN WAITING FOR", "DURING THE ENTIRE GAME." } },
    { .first = 1341, .last = 1399, .pose = FigurePose::HOLD, .frame = 5 },
    { .first = 1400,
        .last = 1549,
        .pose = FigurePose::TALK,
        .frame = 13,
        .lines = { nullptr, "HARD-CORE NUDITY!" } },
    { .first = 1550, .last = 1609, .pose = FigurePose::HOLD, .frame = 5 },
    { .first = 1610,
        .last = 1919,
        .pose = FigurePose::TALK,
        .frame = 13,
        .lines = { "SO I'M GOING TO TAKE MY BELT OFF.", "YES, ON THIS VERY PLACE." } },
    { .first = 1920, .last = 2059, .pose = FigurePose::HOLD, .frame = 5, .skipsFrame = true },
    { .first = 2060, .last = 2299, .pose = FigurePose::BELT, .frame = 12, .placesBelt = true },
    { .first = 2300,
        .last = 2419,
        .pose = FigurePose::TALK,
        .frame = 15,
        .lines = { nullptr, "THERE. LAVISH IN MY NUDITY!" } },
    { .first = 2420, .last = 2500, .pose = FigurePose::HOLD, .frame = 17 },
    { .first = 2501,
        .last = 2719,
        .pose = FigurePose::TALK,
        .frame = 15,
        .lines = { nullptr, "AND THE LAST MESSAGE WOULD BE..." } },
    { .first = 2720,
        .last = 3039,
        .pose = FigurePose::TALK,
        .frame = 15,
        .lines = { "UPON FINISHING THIS GAME YOU", "HAVE JUST KISSED MY ASS.",
            "AND YES, I CAME UP WITH THAT JOKE." } },
    { .first = 3040, .last = 3138, .pose = FigurePose::HOLD, .frame = 17 },
    { .first = 3139, .last = 3299, .pose = FigurePose::TALK, .frame = 15, .lines = { nullptr, "BYE NOW." } },
    { .first = 3300,
        .last = std::numeric_limits<int32_t>::max(),
        .pose = FigurePose::WALK,
        .frame = 17,
        .walks = true },
} };
