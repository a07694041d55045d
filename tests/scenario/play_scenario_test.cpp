// The rules of play through the real game and its shipped levels, keys from a
// script (or the automatic player), followed frame by frame in the trace.
#include <fstream>
#include <gtest/gtest.h>

#include "display/font.h"
#include "display/sheet_file.h"
#include "platform/image_layout.h"
#include "support/headless_run.h"
#include "support/test_support.h"

namespace
{

// Enter on the menu at 10 and on the intro at 70: the game's first frame is tick 72.
const std::string INTO_PLAY = tap(10, "Enter") + tap(70, "Enter");

struct Frame {
    int tick;
    std::string line;
    std::string field(const std::string& name) const { return jsonField(line, name); }
    float number(const std::string& name) const { return std::stof(field(name)); }
};

// The trace's frames of the game screen.
std::vector<Frame> gameFrames(const std::string& traceFile = "trace.jsonl")
{
    std::vector<Frame> frames;
    std::ifstream trace(traceFile);
    for (std::string line; std::getline(trace, line);)
        if (jsonField(line, "screen") == "game")
            frames.push_back({ std::stoi(jsonField(line, "tick")), line });
    return frames;
}

// The hero's fields are the first "x", "y" and "motion" of a line.
float heroY(const Frame& f)
{
    return f.number("y");
}

class Play : public ::testing::Test
{
protected:
    TempFolder folder;
    void SetUp() override { copyGameFolder(); }
};

} // namespace

// Stage 1: from its start on level 3 the hero turns left into the pit of column 3,
// lands on level 4 and eats the food of column 1 there: 15 points.
TEST_F(Play, APitDropsTheHeroOneLevelAndFoodScoresFifteen)
{
    HeadlessResult run = runHeadless(INTO_PLAY + "72 +Left\n", "--stage 1 --ticks 260 --trace trace.jsonl");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    std::vector<Frame> frames = gameFrames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(heroY(frames.front()), 142.0f);
    bool fell = false, landed = false;
    for (const Frame& f : frames) {
        fell = fell || f.field("motion") == "4";
        if (fell && f.field("motion") == "2") {
            EXPECT_EQ(heroY(f), 189.0f) << "tick " << f.tick << ": one level lower";
            landed = true;
            break;
        }
    }
    EXPECT_TRUE(fell && landed);
    EXPECT_EQ(jsonField(run.state, "score"), "15");
    EXPECT_EQ(jsonField(run.state, "foodEaten"), "1");
}

// Stage 2: the hero walks into the right pod and rises; Left held after the line
// of level 3 has gone by, while it passes level 2's, puts it on level 2.
TEST_F(Play, HoldingTheArrowWhileRisingStepsOffOnTheLevelPassed)
{
    ASSERT_EQ(runHeadless(INTO_PLAY, "--stage 2 --ticks 300 --trace trace.jsonl").status, 0);
    int pastLevel3 = 0, atLevel2 = 0;
    for (const Frame& f : gameFrames()) {
        if (f.field("motion") != "3" || f.number("x") < 100)
            continue;
        float y = heroY(f);
        if (!pastLevel3 && y < 47 * 3 - 4)
            pastLevel3 = f.tick;
        if (pastLevel3 && !atLevel2 && std::abs(y - 47 * 2) < 4)
            atLevel2 = f.tick;
    }
    ASSERT_GT(pastLevel3, 0);
    ASSERT_GT(atLevel2, pastLevel3);
    HeadlessResult run = runHeadless(INTO_PLAY + hold(pastLevel3 + 1, atLevel2 + 6, "Left"),
        "--stage 2 --ticks " + std::to_string(atLevel2 + 8));
    EXPECT_EQ(jsonField(run.state, "motion"), "2");
    EXPECT_EQ(jsonField(run.state, "facing"), "2");
    EXPECT_EQ(std::stof(jsonField(run.state, "y")), 95.0f) << "on level 2";
    EXPECT_LT(std::stof(jsonField(run.state, "x")), 286.0f) << "walking left from the pod";
}

// Stage 6: the hero starts on a food and walks left into the enemy on its level.
// Each touch costs a life and restarts the stage, the eaten food still gone; the
// third ends the game with "G A M E  O V E R" over the last picture.
TEST_F(Play, EnemyTouchesCostLivesAndTheLastEndsTheGame)
{
    HeadlessResult run = runHeadless(
        INTO_PLAY + "72 +Left\n", "--stage 6 --ticks 760 --trace trace.jsonl --shot 750:over.bmp");
    ASSERT_EQ(run.status, 0);
    std::vector<Frame> frames = gameFrames();
    std::vector<int> livesSeen;
    int restarts = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        const Frame &before = frames[i - 1], &f = frames[i];
        if (f.field("lives") != before.field("lives"))
            livesSeen.push_back(std::stoi(f.field("lives")));
        if (before.field("inPlay") == "0" && f.field("inPlay") == "1") {
            ++restarts;
            EXPECT_NEAR(f.number("x"), 230.0f, 1.0f) << "back at the start, a step taken";
            EXPECT_EQ(f.field("foodEaten"), "1") << "the eaten food stays eaten";
            EXPECT_EQ(f.line.find("[7,3]"), std::string::npos) << "the food of the start cell is gone";
        }
    }
    EXPECT_EQ(livesSeen, (std::vector<int> { 2, 1, 0 }));
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(jsonField(run.state, "gameOver"), "1");
    EXPECT_EQ(jsonField(run.state, "screen"), "game") << "waiting on the game-over message";

    // The message's pixels, drawn with the game's font at x 98, y 87, stand in the shot.
    InstalledDisplay screen;
    SpriteSheet font = loadedSheet(gameFile("PFONT1.FNT"));
    display().clearPage();
    int x = 98;
    drawText(x, 87, "G A M E  O V E R", font);
    std::vector<uint8_t> shot = fileBytes("over.bmp");
    ASSERT_EQ(shot.size(), SCREEN_BMP_SIZE);
    int lit = 0, matching = 0;
    for (int y = 87; y < 95; ++y)
        for (int px = 98; px < x; ++px) {
            uint8_t drawn = display().workPage()[size_t(y * SCREEN_WIDTH + px)];
            if (drawn == 0)
                continue;
            ++lit;
            matching += shot[SCREEN_BMP_PIXEL_OFFSET + size_t((SCREEN_HEIGHT - 1 - y) * SCREEN_WIDTH + px)]
                == drawn;
        }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(matching, lit);
}

// Stage 1 played by the automatic player: the last food starts the wait of the
// stage's end at 20, the wait runs past 200, the clearing bonus is added, and the
// next stage's card follows.
TEST_F(Play, TheLastFoodStartsTheStageEndAndTheNextIntro)
{
    HeadlessResult run
        = runHeadless("", "--bot --stage 1 --ticks 6000 --trace trace.jsonl --state state.json");
    ASSERT_EQ(run.status, 0);
    std::ifstream trace("trace.jsonl");
    std::string line, clearedLine, lastStageOne;
    int32_t clearedScore = -1;
    bool intro2 = false;
    while (std::getline(trace, line)) {
        if (jsonField(line, "stage") == "1" && jsonField(line, "screen") == "game") {
            if (clearedLine.empty() && jsonField(line, "foodEaten") == jsonField(line, "foodTotal")) {
                clearedLine = line;
                clearedScore = std::stoi(jsonField(line, "score"));
            }
            lastStageOne = line;
        }
        intro2 = intro2 || (jsonField(line, "stage") == "2" && jsonField(line, "screen") == "intro");
    }
    ASSERT_FALSE(clearedLine.empty()) << "stage 1 was cleared";
    EXPECT_EQ(jsonField(clearedLine, "clearTimer"), "21") << "20 when the food went, counted in that frame";
    EXPECT_EQ(jsonField(clearedLine, "stageCleared"), "1");
    EXPECT_GE(std::stoi(jsonField(lastStageOne, "clearTimer")), 201);
    EXPECT_TRUE(intro2) << "stage 2's card followed";
    EXPECT_EQ(std::stoi(jsonField(run.state, "score")) >= clearedScore + 300, true) << "the clearing bonus";
}
