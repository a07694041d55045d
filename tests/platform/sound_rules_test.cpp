// What a person hears, decided once for the window, the page and the runner: the
// quick bites' climb, when a piece plays on, what MUSIC and VOLUME act on.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/sound_rules.h"

namespace
{

// Writes down what it is handed; its clock and its music's end are the test's.
class FakeOutput final : public SoundOutput
{
public:
    void startEffect(std::string_view name) override { handed.push_back("effect " + std::string(name)); }
    void startMusic(std::string_view name, bool loops) override
    {
        handed.push_back("music " + std::string(name) + (loops ? " loops" : " once"));
        sounding = true;
    }
    void stopMusic() override
    {
        handed.push_back("stop");
        sounding = false;
    }
    void setGain(int percent) override { handed.push_back("gain " + std::to_string(percent)); }
    bool musicSounding() const override { return sounding; }
    uint64_t nowMs() const override { return now; }
    void pulse(int ms) override { handed.push_back("pulse " + std::to_string(ms)); }

    // What was handed since the last call.
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(handed);
        return taken;
    }

    std::vector<std::string> handed;
    uint64_t now = 0;
    bool sounding = false;
};

using Handed = std::vector<std::string>;

class SoundRulesTest : public testing::Test
{
protected:
    FakeOutput output;
    SoundRules rules { output };
};

} // namespace

TEST_F(SoundRulesTest, QuickBitesClimbToEat4AndAGapOf400MsStartsAgain)
{
    struct Bite {
        uint64_t ms;
        const char* heard;
    };
    // The first bite at 0 ms, where the output's clock may well start.
    const Bite bites[] = { { 0, "eat" }, { 100, "eat2" }, { 200, "eat3" }, { 300, "eat4" }, { 350, "eat4" },
        { 750, "eat" }, { 1149, "eat2" }, { 5000, "eat" } };
    for (const Bite& bite : bites) {
        output.now = bite.ms;
        rules.playSound(SoundId::EAT);
        // Other effects pass by their own names and leave the climb alone.
        rules.playSound(SoundId::BOUNCE_BLUE);
        EXPECT_EQ(output.take(), (Handed { "effect " + std::string(bite.heard), "effect bounce-blue" }))
            << "at " << bite.ms << " ms";
    }
}

TEST_F(SoundRulesTest, VolumeZeroStartsNoEffectButKeepsThePieceForWhenItComesBack)
{
    rules.setLevels(0, true);
    rules.playSound(SoundId::EAT);
    rules.playSound(SoundId::DEATH);
    rules.playMusic(MusicId::MENU);
    EXPECT_EQ(output.take(), (Handed { "gain 0", "music menu loops" }));
    rules.setLevels(50, true);
    rules.playSound(SoundId::DEATH);
    EXPECT_EQ(output.take(), (Handed { "gain 50", "effect death" })) << "the theme plays on, louder";
}

// Only a death and the bounce that turns a pod red are felt, and only once asked
// for; the volume does not matter.
TEST_F(SoundRulesTest, APulseComesWithADeathAndAPodTurnedRedOnceAskedFor)
{
    rules.playSound(SoundId::DEATH);
    EXPECT_EQ(output.take(), (Handed { "effect death" }));
    rules.setPulses(true);
    for (SoundId id : { SoundId::BOUNCE_BROWN, SoundId::BOUNCE_BLUE, SoundId::BITE, SoundId::FALL })
        rules.playSound(id);
    EXPECT_EQ(output.take(),
        (Handed { "effect bounce-brown", "effect bounce-blue", "effect bite", "effect fall" }));
    rules.setLevels(0, true);
    rules.playSound(SoundId::BOUNCE_YELLOW);
    rules.playSound(SoundId::DEATH);
    EXPECT_EQ(output.take(), (Handed { "gain 0", "pulse 60", "pulse 200" }));
}

TEST_F(SoundRulesTest, ThePieceAskedForAgainPlaysOnUnlessAThemeHasStopped)
{
    struct Case {
        MusicId piece;
        bool stillSounding;
        Handed heard;
    };
    const Case cases[] = {
        { MusicId::WORLD1, true, {} },
        { MusicId::WORLD1, false, { "music world1 loops" } },
        { MusicId::STAGE_CARD, true, {} },
        { MusicId::STAGE_CARD, false, {} }, // a jingle that has ended stays over
        { MusicId::NONE, false, {} },
    };
    for (const Case& c : cases) {
        rules.playMusic(MusicId::ENDING);
        rules.playMusic(c.piece);
        output.take();
        output.sounding = c.stillSounding;
        rules.playMusic(c.piece);
        EXPECT_EQ(output.take(), c.heard) << musicName(c.piece) << (c.stillSounding ? " sounding" : " ended");
    }
    rules.playMusic(MusicId::GAME_OVER);
    rules.playMusic(MusicId::NONE);
    EXPECT_EQ(output.take(), (Handed { "music game-over once", "stop" }));
}

TEST_F(SoundRulesTest, MusicNoStopsAtOnceAndYesBringsBackTheThemeButNotAJingle)
{
    rules.playMusic(MusicId::WORLD2);
    rules.setLevels(100, false);
    rules.playMusic(MusicId::WORLD3);
    EXPECT_EQ(output.take(), (Handed { "music world2 loops", "gain 100", "stop", "stop" }))
        << "a piece asked for with MUSIC NO is not started";
    rules.setLevels(100, true);
    rules.setLevels(75, true);
    EXPECT_EQ(output.take(), (Handed { "gain 100", "music world3 loops", "gain 75" }))
        << "YES brings the theme back once; a change of volume leaves it playing";

    rules.playMusic(MusicId::STAGE_CARD);
    rules.setLevels(75, false);
    rules.setLevels(75, true);
    EXPECT_EQ(output.take(), (Handed { "music stage-card once", "gain 75", "stop", "gain 75" }));
}
