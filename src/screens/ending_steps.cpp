// A frame of the ending stepped along its timeline, apart from its drawing.
#include "screens/ending_steps.h"

#include "screens/ending_timeline.h"
#include "state/counting.h"
#include "state/game_state.h"

namespace
{

// Moves the ending on by one frame: the shared counters step first, then the timer, and the
// timeline row for the new time sets text, pose and movement. Position, frame and belt stay in
// EndingState between frames, so a row changes only what it names.
constexpr int32_t BELT_STEP_TICK = 4;

const EndingRow& rowAt(int32_t endTimer)
{
    // Both ends of a row are inclusive. A time that no row covers gets the last one.
    for (const EndingRow& row : ENDING_TIMELINE)
        if (endTimer >= row.first && endTimer <= row.last)
            return row;
    return ENDING_TIMELINE.back();
}

// The ending's own rhythm on the shared counters: every walk and talk phase lasts 10 frames.
void stepEndingCounters()
{
    game.animTick = stepThrough(game.animTick, 10);
    game.bobPhase2 = stepThrough(game.bobPhase2, 18);
    if (game.animTick == 7)
        game.enemyWalkPhase1 = cycle(game.enemyWalkPhase1);
    if (game.animTick == 6)
        game.bobPhase1 = toggle(game.bobPhase1);
    // Phases count from 1 here, so a 0 left in the shared counters is lifted before it is added to
    // a row's frame.
    if (game.enemyWalkPhase1 == 0)
        game.enemyWalkPhase1 = 1;
    if (game.bobPhase1 == 0)
        game.bobPhase1 = 1;
}

void applyRow(EndingState& s, const EndingRow& row)
{
    s.lines = row.lines;
    switch (row.pose) {
    case FigurePose::WALK:
        s.figureFrame = game.enemyWalkPhase1 + row.frame;
        break;
    case FigurePose::TALK:
        s.figureFrame = game.bobPhase1 + row.frame;
        break;
    case FigurePose::HOLD:
        s.figureFrame = row.frame;
        break;
    case FigurePose::BELT:
        // Counts up from the frame the earlier row left, one step each time bobPhase2 comes to 4,
        // and stops at row.frame.
        if (game.bobPhase2 == BELT_STEP_TICK && s.figureFrame < row.frame)
            ++s.figureFrame;
        break;
    }
    if (row.walks)
        s.figureX += FIGURE_STEP;
    // With the step in stepEnding the timer moves by 2: 100 becomes 101, then 102, and the next
    // frame looks up 103.
    if (row.skipsFrame)
        ++s.endTimer;
    // Comes after the walk step, so the belt lies where the figure now stands.
    if (row.placesBelt)
        s.propX = s.figureX, s.propY = FIGURE_Y;
}

} // namespace

void stepEnding(EndingState& s)
{
    stepEndingCounters();
    s.lines = {};
    ++s.endTimer;
    applyRow(s, rowAt(s.endTimer));
}

bool beltShown(const EndingState& s)
{
    return s.endTimer > BELT_SHOWN_AFTER;
}
