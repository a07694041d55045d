#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "bot/look_ahead.h"
#include "platform/display_services.h"

// The automatic player: it presses what a screen waits for and steers the hero
// in play by looking ahead. It plays one whole game from the menu, enters its
// result as "BOT" when it makes the table, and quits.
class AutoPlayer
{
public:
    // Called once a frame, after the picture is shown: decides the keys held
    // until the next frame.
    void afterFrame(DisplayServices& real, int64_t tick);
    // A tapped key goes up a tick after it went down, whether or not a frame was
    // shown: a screen waiting for it to go up shows none.
    bool keyDown(int scanCode, int64_t tick) const
    {
        return held_.count(scanCode) != 0 && (tapTick_ < 0 || tick <= tapTick_);
    }

    // Whether a key down at this tick is a tap, to go up again at once.
    bool tapping(int64_t tick) const { return tapTick_ >= 0 && tick <= tapTick_; }

    struct StageRecord {
        int32_t stage;
        int64_t frames;
        int32_t livesLost;
        int32_t score;
        bool cleared; // by eating, not skipped
    };
    const std::vector<StageRecord>& stages() const { return stages_; }

private:
    bool tap(int scanCode, int64_t tick);
    void typeName(int64_t tick);
    void steerInPlay(const Random& gameRandom, int64_t tick);
    void keepRecord();

    std::set<int> held_;
    int64_t tapTick_ = -1; // the tick a tapped key went down; -1: keys held until changed
    bool gamePlayed_ = false;
    int downFrames_ = 0;
    size_t nameKey_ = 0;
    LookAhead lookAhead_;
    int planFrame_ = 1 << 20; // frames since the plan was made
    int32_t eatenAtPlan_ = -1;
    int32_t recordStage_ = 0;
    int64_t stageFrames_ = 0;
    int64_t lastFoodFrame_ = 0; // the stage frame the last food was eaten in
    int32_t livesSeen_ = 0;
    int32_t livesLost_ = 0; // in this stage; a life won from a pickup is not a loss undone
    std::vector<StageRecord> stages_;
};

// A stage's line of the automatic player's report, as the runner and the page print it.
std::string stageReportLine(const AutoPlayer::StageRecord& stage);
