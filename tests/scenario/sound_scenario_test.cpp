// What the game tells the sound, frame by frame through the runner: each event of
// play in the frame it happens, quick bites climbing in pitch, each world's theme
// with its stage, the menu's theme back with the menu, each screen's own piece, and
// the options acting at once.
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "screens/highscore_file.h"
#include "support/headless_run.h"
#include "support/test_support.h"

namespace
{

struct Heard {
    int tick = 0;
    std::string screen, music;
    std::vector<std::string> sounds;
    int eaten = 0, lives = 0, gameOver = 0;
    int pods[2] = { 0, 0 };
};

// The names in a trace line's "sounds" array.
std::vector<std::string> soundsOf(const std::string& line)
{
    std::vector<std::string> names;
    size_t at = line.find("\"sounds\":[");
    size_t end = line.find(']', at);
    for (size_t q = line.find('"', at + 10); q < end; q = line.find('"', q + 1)) {
        size_t close = line.find('"', q + 1);
        names.push_back(line.substr(q + 1, close - q - 1));
        q = close;
    }
    return names;
}

std::vector<Heard> heardIn(const std::string& traceFile)
{
    std::vector<Heard> frames;
    for (const std::string& line : traceLines(traceFile)) {
        Heard h;
        h.tick = std::stoi(jsonField(line, "tick"));
        h.screen = jsonField(line, "screen");
        h.music = jsonField(line, "music");
        h.sounds = soundsOf(line);
        h.eaten = std::stoi(jsonField(line, "foodEaten"));
        h.lives = std::stoi(jsonField(line, "lives"));
        h.gameOver = std::stoi(jsonField(line, "gameOver"));
        size_t pods = line.find("\"count\":[");
        h.pods[0] = std::stoi(line.substr(pods + 9));
        h.pods[1] = std::stoi(line.substr(line.find(',', pods) + 1));
        frames.push_back(h);
    }
    return frames;
}

bool has(const Heard& h, const std::string& sound)
{
    return std::find(h.sounds.begin(), h.sounds.end(), sound) != h.sounds.end();
}

int count(const std::vector<Heard>& frames, const std::string& sound)
{
    int n = 0;
    for (const Heard& h : frames)
        n += int(std::count(h.sounds.begin(), h.sounds.end(), sound));
    return n;
}

// The bites heard in these frames, in order: eat, or eat2 to eat4 for quick ones.
std::vector<std::string> bitesIn(const std::vector<Heard>& frames)
{
    std::vector<std::string> bites;
    for (const Heard& h : frames)
        for (const std::string& sound : h.sounds)
            if (sound.rfind("eat", 0) == 0)
                bites.push_back(sound);
    return bites;
}

const char* const BOUNCES[] = { "bounce-brown", "bounce-blue", "bounce-yellow" };

class Sound : public testing::Test
{
protected:
    TempFolder folder;
    void SetUp() override { copyGameFolder(); }
};

} // namespace

// Holding Right on stage 1, the hero eats its way to the right pod and rides it
// to the red: each food, each pod contact by the colour it bounced on, each death,
// and the game over's jingle, each in its frame.
TEST_F(Sound, EachEventOfPlayIsHeardInItsFrame)
{
    std::string keys = tap(10, "Enter") + tap(70, "Enter") + hold(100, 4300, "Right") + tap(4350, "Enter");
    HeadlessResult run = runHeadless(keys, "--ticks 4400 --trace trace.jsonl");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    std::vector<Heard> frames = heardIn("trace.jsonl");
    int bounces = 0, deaths = 0;
    bool overHeard = false;
    for (size_t i = 1; i < frames.size(); ++i) {
        const Heard &before = frames[i - 1], &h = frames[i];
        if (h.screen != "game")
            continue;
        EXPECT_EQ(bitesIn({ h }).size(), h.eaten > before.eaten ? 1u : 0u) << "tick " << h.tick;
        for (int side : { 0, 1 })
            if (h.pods[side] > before.pods[side]) {
                EXPECT_TRUE(has(h, BOUNCES[before.pods[side]])) << "tick " << h.tick;
                ++bounces;
            }
        if (h.lives < before.lives) {
            EXPECT_TRUE(has(h, "death")) << "tick " << h.tick;
            ++deaths;
        }
        if (h.gameOver == 1)
            overHeard = overHeard || h.music == "game-over";
        else
            EXPECT_EQ(h.music, "world1") << "tick " << h.tick;
    }
    EXPECT_EQ(count(frames, "death"), deaths);
    EXPECT_EQ(deaths, 3) << "each of three lives lost on the red pod";
    EXPECT_EQ(bounces, 9);
    EXPECT_EQ(count(frames, "bounce-yellow"), 3) << "the warning, once before each red";
    EXPECT_TRUE(overHeard);
}

// Bites close together climb in pitch on the runner's own clock, as the window and
// the page hear them. Stage 3's row of food comes 26, 26, 21, 18 and 16 frames
// apart, and 24 frames make 400 ms.
TEST_F(Sound, QuickBitesClimbInPitch)
{
    std::string keys = tap(10, "Enter") + tap(70, "Enter") + hold(100, 330, "Right");
    HeadlessResult run = runHeadless(keys, "--stage 3 --ticks 330 --trace trace.jsonl");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(bitesIn(heardIn("trace.jsonl")),
        (std::vector<std::string> { "eat", "eat", "eat", "eat", "eat2", "eat3", "eat4" }));
}

// Each world's theme plays with its stages, after the stage card's jingle; the
// stage clear is heard in the frame the last food goes; the menu's theme is back
// with the menu.
TEST_F(Sound, EachWorldHasItsThemeAndTheMenuItsOwn)
{
    struct Case {
        int stage;
        const char* theme;
    };
    for (Case c : { Case { 1, "world1" }, Case { 3, "world2" }, Case { 6, "world3" } }) {
        std::string keys = tap(10, "Enter") + tap(70, "Enter") + tap(200, "Esc") + tap(210, "Y");
        HeadlessResult run
            = runHeadless(keys, "--stage " + std::to_string(c.stage) + " --ticks 300 --trace trace.jsonl");
        ASSERT_EQ(run.status, 0) << run.stderrText;
        std::vector<std::string> themes;
        for (const Heard& h : heardIn("trace.jsonl"))
            if (themes.empty() || themes.back() != h.music)
                themes.push_back(h.music);
        EXPECT_EQ(themes, (std::vector<std::string> { "menu", "stage-card", c.theme, "menu" }))
            << "stage " << c.stage;
    }
    HeadlessResult bot = runHeadless("", "--bot --stage 1 --ticks 4000 --trace trace.jsonl");
    ASSERT_EQ(bot.status, 0) << bot.stderrText;
    std::vector<Heard> frames = heardIn("trace.jsonl");
    int cleared = 0;
    for (size_t i = 1; i < frames.size(); ++i)
        if (frames[i].screen == "game" && frames[i].eaten > frames[i - 1].eaten) {
            bool last
                = jsonField(traceLines("trace.jsonl")[i], "foodTotal") == std::to_string(frames[i].eaten);
            EXPECT_EQ(has(frames[i], "stage-clear"), last) << "tick " << frames[i].tick;
            cleared += last;
        }
    EXPECT_EQ(cleared, 1);
}

// The menu's cursor and choice are heard; MUSIC NO stops the theme at once and YES
// brings it back; VOLUME turned down to 0 % silences every effect of play.
TEST_F(Sound, TheOptionsActAtOnce)
{
    // Down twice to OPTIONS, Enter; Down to MUSIC (row 5), Enter twice.
    std::string music = tap(10, "Down") + tap(40, "Down") + tap(80, "Enter") + tap(120, "Down")
        + tap(150, "Down") + tap(180, "Down") + tap(210, "Down") + tap(250, "Enter") + tap(300, "Enter");
    HeadlessResult run = runHeadless(music, "--ticks 340 --trace trace.jsonl");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    std::vector<Heard> frames = heardIn("trace.jsonl");
    EXPECT_EQ(count(frames, "menu-cursor"), 6);
    EXPECT_EQ(count(frames, "menu-select"), 3);
    for (const Heard& h : frames) {
        const char* expected = h.tick > 250 && h.tick <= 300 ? "none" : "menu";
        EXPECT_EQ(h.music, expected) << "tick " << h.tick;
    }

    // Down to VOLUME (row 4), Enter twice: 75 %, 100 %, 0 %; back, and play.
    std::string volume = tap(10, "Down") + tap(40, "Down") + tap(80, "Enter") + tap(120, "Down")
        + tap(150, "Down") + tap(180, "Down") + tap(220, "Enter") + tap(240, "Enter") + tap(270, "Down")
        + tap(300, "Down") + tap(330, "Down") + tap(370, "Enter") + hold(400, 460, "Up") + tap(500, "Enter")
        + tap(560, "Enter") + hold(600, 1500, "Right");
    run = runHeadless(volume, "--ticks 1500 --trace trace.jsonl");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    frames = heardIn("trace.jsonl");
    ASSERT_GT(frames.back().eaten, 1) << "the hero ate";
    EXPECT_EQ(jsonField(traceLines("trace.jsonl").back(), "volume"), "0");
    for (const Heard& h : frames)
        if (h.tick > 241) {
            EXPECT_TRUE(h.sounds.empty()) << "tick " << h.tick;
            EXPECT_EQ(h.music, "none") << "tick " << h.tick;
        }
}

namespace
{

// The piece each screen plays; play by its stage's world, the game over apart.
const std::map<std::string, std::string> PIECE_OF_SCREEN = {
    { "menu", "menu" },
    { "highscores", "menu" },
    { "options", "menu" },
    { "instructions", "menu" },
    { "credits", "menu" },
    { "intro", "stage-card" },
    { "game, stages 1 and 2", "world1" },
    { "game, stages 3 and 4", "world2" },
    { "game, stages 5 and 6", "world3" },
    { "game over", "game-over" },
    { "game over, after its jingle", "menu" },
    { "highscore-prompt", "menu" },
    { "name-entry", "menu" },
    { "ending", "ending" },
    { "tamper", "none" },
};

std::string screenOf(const std::string& traceLine)
{
    static const char* const PLAY[] = { "", "game, stages 1 and 2", "game, stages 1 and 2",
        "game, stages 3 and 4", "game, stages 3 and 4", "game, stages 5 and 6", "game, stages 5 and 6" };
    std::string screen = jsonField(traceLine, "screen");
    if (screen != "game")
        return screen;
    return jsonField(traceLine, "gameOver") == "1" ? "game over"
                                                   : PLAY[std::stoi(jsonField(traceLine, "stage"))];
}

// Runs the runner and checks every frame's piece against its screen's, naming each
// screen's first wrong frame; keeps the screens shown.
struct ScreenPieces {
    std::set<std::string> seen;

    HeadlessResult run(const std::string& what, const std::string& keys, const std::string& arguments)
    {
        HeadlessResult result = runHeadless(keys, arguments + " --trace trace.jsonl");
        EXPECT_EQ(result.status, 0) << what << ": " << result.stderrText;
        std::set<std::string> wrong;
        int overFrames = 0;
        for (const std::string& line : traceLines("trace.jsonl")) {
            std::string screen = screenOf(line);
            const std::string music = jsonField(line, "music");
            overFrames = screen == "game over" ? overFrames + 1 : 0;
            if (overFrames > GAME_OVER_JINGLE_FRAMES)
                screen = "game over, after its jingle";
            seen.insert(screen);
            auto piece = PIECE_OF_SCREEN.find(screen);
            if (piece == PIECE_OF_SCREEN.end() && wrong.insert(screen).second)
                ADD_FAILURE() << what << ": a screen not in the table, " << screen;
            else if (piece != PIECE_OF_SCREEN.end() && music != piece->second && wrong.insert(screen).second)
                ADD_FAILURE() << what << ": " << screen << " plays " << music << " from tick "
                              << jsonField(line, "tick") << ", not " << piece->second;
        }
        return result;
    }
};

// HIGHSCORES, OPTIONS (left from BACK), INSTRUCTIONS and CREDITS, each opened and left.
std::string menuScreensKeys()
{
    std::string keys
        = tap(10, "Down") + tap(50, "Enter") + tap(100, "Space") + tap(130, "Down") + tap(170, "Enter");
    for (int row = 1; row < 7; ++row)
        keys += tap(180 + 30 * row, "Down");
    return keys + tap(420, "Enter") + tap(460, "Down") + tap(500, "Enter") + tap(540, "Esc")
        + tap(570, "Down") + tap(610, "Enter") + tap(650, "Esc");
}

} // namespace

// The piece each screen plays, every frame of it: the menu's theme on the menu, the
// screens it opens and the offer of the table, even straight after the game over's
// jingle or the ending's theme; the stage card's jingle on the intro; the world's
// theme in play; the game over's jingle, then the menu's theme while the game over
// still waits; nothing over a changed level file.
TEST_F(Sound, EachScreenPlaysItsOwnPiece)
{
    ScreenPieces pieces;
    writeFile("game/" + std::string(HIGHSCORE_FILE),
        encodeHighscoreFile({ "ANN", "BOB", "CY", "DI" }, { 40, 30, 20, 10 }));
    pieces.run("the menu's screens", menuScreensKeys(), "--ticks 700");

    // Stage 1 left to itself until the game is over; then the offer, the name (OK,
    // up from B), the table and the menu.
    const std::string intoGame = tap(10, "Enter") + tap(70, "Enter");
    pieces.run("stage 1 to the game over", intoGame, "--ticks 5000");
    int over = 0;
    for (const std::string& line : traceLines("trace.jsonl"))
        if (over == 0 && jsonField(line, "gameOver") == "1")
            over = std::stoi(jsonField(line, "tick"));
    ASSERT_GT(over, 0) << "the game ended";
    const std::string keys = intoGame + tap(over + 10, "Enter") + tap(over + 40, "Y")
        + tap(over + 60, "Right") + tap(over + 70, "Up") + tap(over + 80, "Enter") + tap(over + 120, "Space");
    HeadlessResult run = pieces.run("after the game over", keys, "--ticks " + std::to_string(over + 160));
    EXPECT_EQ(jsonField(run.state, "screen"), "menu");

    // Stage 3 played a little, stage 6 cleared by the automatic player: the ending,
    // then the offer and the table.
    pieces.run("stage 3", intoGame, "--stage 3 --ticks 200");
    pieces.run("the ending", "", "--bot --stage 6 --ticks 7000");

    // A changed level file stops the game as its stage is entered.
    std::vector<uint8_t> map = fileBytes("game/data/level2map.dat");
    std::string text(map.begin(), map.end());
    text.replace(text.find(" 1,"), 3, " 2,");
    writeFile("game/data/level2map.dat", text);
    pieces.run("a changed level file", tap(10, "Enter"), "--stage 2 --ticks 60");

    for (const auto& [screen, piece] : PIECE_OF_SCREEN)
        EXPECT_TRUE(pieces.seen.contains(screen)) << screen << " was never shown";
}
