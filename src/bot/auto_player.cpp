// The automatic player: the keys each screen waits for, its plans in play, its record of each stage.
#include "bot/auto_player.h"

#include <algorithm>
#include <iterator>

#include "platform/scan_codes.h"
#include "state/active_screen.h"
#include "state/game_state.h"

namespace
{

// Holding Down glides the cursor an entry every 25 frames: five glides to QUIT.
constexpr int DOWN_TO_QUIT_FRAMES = 5 * 25 + 10;
constexpr int32_t STAGE_END_WAIT = 200;
constexpr int REPLAN_FRAMES = 30;
// Nothing eaten for this long: the enemies stand in the way, and lures are tried.
constexpr int64_t STALLED_FRAMES = 600;

// The bot's name on the grid from its first cell: B, O, T, then OK.
constexpr int NAME_KEYS[] = { scan::RIGHT, scan::ENTER, scan::DOWN, scan::RIGHT, scan::RIGHT, scan::RIGHT,
    scan::ENTER, scan::RIGHT, scan::RIGHT, scan::RIGHT, scan::RIGHT, scan::RIGHT, scan::ENTER, scan::UP,
    scan::UP, scan::RIGHT, scan::ENTER };

} // namespace

bool AutoPlayer::tap(int scanCode, int64_t tick)
{
    // Every other frame, so that a screen sees the key come up between presses.
    if (tapTick_ >= 0 && tick <= tapTick_ + 1)
        return false;
    held_ = { scanCode };
    tapTick_ = tick;
    return true;
}

void AutoPlayer::typeName(int64_t tick)
{
    if (nameKey_ < std::size(NAME_KEYS) && tap(NAME_KEYS[nameKey_], tick))
        ++nameKey_;
}

void AutoPlayer::keepRecord()
{
    if (game.stage != recordStage_) {
        recordStage_ = game.stage;
        stageFrames_ = 0;
        lastFoodFrame_ = 0;
        livesLost_ = 0;
        livesSeen_ = world.hero.lives;
    }
    livesLost_ += std::max(livesSeen_ - world.hero.lives, 0);
    livesSeen_ = world.hero.lives;
    ++stageFrames_;
}

void AutoPlayer::steerInPlay(const Random& gameRandom, int64_t tick)
{
    keepRecord();
    if (game.clearTimer > STAGE_END_WAIT) {
        // The stage is over: note how it went and go on.
        if (stages_.empty() || stages_.back().stage != game.stage)
            stages_.push_back(
                { game.stage, stageFrames_, livesLost_, world.hero.score, game.stageCleared == 1 });
        tap(scan::ENTER, tick);
        return;
    }
    if (game.gameOver == 1) {
        tap(scan::ENTER, tick);
        return;
    }
    tapTick_ = -1;
    if (world.hero.inPlay != 1 || game.foodEaten == game.foodTotal) {
        held_.clear();
        planFrame_ = REPLAN_FRAMES;
        return;
    }
    // A fresh plan every so often, and whenever food was eaten.
    if (game.foodEaten != eatenAtPlan_)
        lastFoodFrame_ = stageFrames_;
    if (planFrame_ >= REPLAN_FRAMES || game.foodEaten != eatenAtPlan_) {
        lookAhead_.decide(gameRandom, stageFrames_ - lastFoodFrame_ > STALLED_FRAMES);
        planFrame_ = 0;
        eatenAtPlan_ = game.foodEaten;
    }
    Steer steer = lookAhead_.follow(planFrame_++);
    held_.clear();
    if (steer == Steer::LEFT)
        held_.insert(scan::LEFT);
    if (steer == Steer::RIGHT)
        held_.insert(scan::RIGHT);
}

void AutoPlayer::afterFrame(DisplayServices& real, int64_t tick)
{
    switch (activeScreen) {
    case ScreenName::GAME:
        gamePlayed_ = true;
        steerInPlay(real.randomGenerator(), tick);
        return;
    case ScreenName::MENU:
        if (!gamePlayed_) {
            tap(scan::ENTER, tick);
        } else if (downFrames_ < DOWN_TO_QUIT_FRAMES) {
            ++downFrames_;
            held_ = { scan::DOWN };
            tapTick_ = -1;
        } else {
            tap(scan::ENTER, tick);
        }
        return;
    case ScreenName::HIGHSCORE_PROMPT:
        tap(scan::Y, tick);
        return;
    case ScreenName::NAME_ENTRY:
        typeName(tick);
        return;
    default:
        tap(scan::ENTER, tick);
        return;
    }
}

std::string stageReportLine(const AutoPlayer::StageRecord& s)
{
    return "stage " + std::to_string(s.stage) + ": " + (s.cleared ? "cleared" : "skipped") + " in "
        + std::to_string(s.frames) + " frames, " + std::to_string(s.livesLost) + " lives lost, score "
        + std::to_string(s.score);
}
