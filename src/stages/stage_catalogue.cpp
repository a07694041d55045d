/*
 * Holds the fixed data of the six stages and hands out one row by stage number. loadStage fetches
 * the row and passes it on: the loaders take its file names, placeEnemies its roster and speeds,
 * checkStageData its expected figures and showStageIntro its name line. The expected map sum and
 * food count belong to the stage's data files, so a change to those files needs new figures here,
 * or the stage ends in the tamper message. An enemy's look picks one of two speeds, so it must be
 * 1 or 2.
 */
#include "stages/stage_catalogue.h"

namespace
{

// clang-format off
constexpr std::array<StageInfo, STAGE_COUNT> CATALOGUE{{
    // strip, base, enemies; layers 1-3; front image and its corner
    // hero x, y, facing; food frames; look speed bases; look bounce speeds
    // enemy roster; name line; expected map sum and food count
    {"Graphic/WATER.spr", "Graphic/W1BASE.spr", "Graphic/W1ENEMY.spr",
     "Graphic/W11.bgr", "Graphic/W12.bgr", "Graphic/W13.bgr", nullptr, 0, 0,
     141, 142, 1, 14, 28, {0.21, 0.3}, {2.83, 2.96},
     3, {{{47, 48, 1}, {170, 95, 1}, {103, 236, 2}, {}}},
     "DAZDARIA - THE RIVER", 184, 37},
    {"Graphic/WATER.spr", "Graphic/W1BASE.spr", "Graphic/W1ENEMY.spr",
     "Graphic/W21.bgr", "Graphic/W22.bgr", "Graphic/W23.bgr", nullptr, 0, 0,
     220, 236, 1, 15, 29, {0.21, 0.3}, {2.83, 2.96},
     3, {{{220, 1, 1}, {80, 95, 2}, {120, 189, 2}, {}}},
     "DAZDARIA - THE FOREST", 210, 36},
    {"Graphic/LAVA.spr", "Graphic/W2BASE.spr", "Graphic/W2ENEMY.spr",
     "Graphic/W31.bgr", "Graphic/W32.bgr", "Graphic/W33.bgr", "Graphic/W3FRONT.bgr", 319, 13,
     220, 1, 2, 14, 28, {0.37, 0.33}, {2.82, 2.93},
     3, {{{220, 236, 1}, {70, 189, 2}, {100, 48, 2}, {}}},
     "WASTELANDS - THE VOLCANO", 188, 36},
    {"Graphic/LAVA.spr", "Graphic/W2BASE.spr", "Graphic/W2ENEMY.spr",
     "Graphic/W41.bgr", "Graphic/W42.bgr", "Graphic/W43.bgr", nullptr, 0, 0,
     150, 189, 1, 15, 29, {0.37, 0.33}, {2.82, 2.93},
     3, {{{80, 1, 1}, {200, 142, 1}, {120, 236, 2}, {}}},
     "WASTELANDS - THE CASTLE", 193, 34},
    {"Graphic/LAVA.spr", "Graphic/W3BASE.spr", "Graphic/W3ENEMY.spr",
     "Graphic/W51.bgr", "Graphic/W52.bgr", "Graphic/W53.bgr", "Graphic/W5FRONT.bgr", 65, 36,
     80, 236, 2, 14, 28, {0.4, 0.36}, {2.85, 2.91},
     3, {{{150, 1, 1}, {60, 95, 2}, {210, 236, 2}, {}}},
     "NORTHLANDS - THE LAKES", 197, 36},
    {"Graphic/LAVA.spr", "Graphic/W3BASE.spr", "Graphic/W3ENEMY.spr",
     "Graphic/W61.bgr", "Graphic/W62.bgr", "Graphic/W63.bgr", nullptr, 0, 0,
     230, 142, 1, 15, 29, {0.4, 0.36}, {2.85, 2.91},
     4, {{{70, 236, 1}, {210, 236, 2}, {180, 48, 2}, {120, 142, 1}}},
     "NORTHLANDS - THE VILLAGE", 200, 34},
}};
// clang-format on

} // namespace

// Stages count from 1 and rows from 0, so stage 6 is row 5. Stage 0, the value before a new game,
// gives nullptr, as does 7; loadStage then does nothing. The row is static and is not to be freed.
const StageInfo* stageInfo(int32_t stage)
{
    return stage >= 1 && stage <= STAGE_COUNT ? &CATALOGUE[size_t(stage - 1)] : nullptr;
}
