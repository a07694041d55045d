// The animation ticks and phases the game loop advances each frame.
#include "shell/phases.h"

#include "stages/stage_catalogue.h"
#include "state/counting.h"
#include "state/game_state.h"

namespace
{

// The tick that drives the slow toggle: each world's own beat.
int32_t stageTick()
{
    // A stage with no catalogue entry falls back to the 14 beat, which reads animTick.
    const StageInfo* info = stageInfo(game.stage);
    Beat beat = info ? info->beat : Beat::TICK_14;
    return beat == Beat::TICK_12 ? game.animTick12 : beat == Beat::TICK_10 ? game.animTick10 : game.animTick;
}

int32_t atLeastOne(int32_t phase)
{
    return phase == 0 ? 1 : phase;
}

} // namespace

// The ticks step first, since every test below, stageTick() included, reads this frame's values.
void updatePhases()
{
    GameState& g = game;
    g.animTick = stepThrough(g.animTick, 14);
    g.animTick12 = stepThrough(g.animTick12, 12);
    g.animTick10 = stepThrough(g.animTick10, 10);
    if (stageTick() == 7)
        g.slowToggle = toggle(g.slowToggle);
    if (g.animTick == 10)
        g.wavePhase = toggle(g.wavePhase);
    // While slowActive is 1, the enemy phases advance only in frames where slowToggle, perhaps
    // just changed above, is 1. A tick that reaches 7 while it is not 1 is skipped, not made up
    // later.
    if (g.slowActive == 0 || (g.slowActive == 1 && g.slowToggle == 1)) {
        if (g.animTick == 7)
            g.enemyWalkPhase1 = cycle(g.enemyWalkPhase1);
        if (g.animTick12 == 7)
            g.enemyWalkPhase2 = cycle(g.enemyWalkPhase2);
        if (g.animTick10 == 7)
            g.enemyWalkPhase3 = cycle(g.enemyWalkPhase3);
    }
    // Outside the slow check, so the hero's walk keeps its pace while the enemies' is held back.
    if (g.animTick10 == 7)
        g.heroWalkPhase = cycle(g.heroWalkPhase);
    if (g.animTick == 5)
        g.bobPhase2 = cycle(g.bobPhase2);
    if (g.animTick == 7)
        g.bobPhase3 = cycle(g.bobPhase3);
    if (g.animTick == 11)
        g.bobPhase1 = cycle(g.bobPhase1);
    // Raises a phase left at 0 to 1; the bob phases are not covered.
    for (int32_t* phase : { &g.wavePhase, &g.enemyWalkPhase1, &g.enemyWalkPhase2, &g.enemyWalkPhase3,
             &g.slowToggle, &g.heroWalkPhase })
        *phase = atLeastOne(*phase);
}
