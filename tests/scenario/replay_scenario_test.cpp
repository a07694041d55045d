// A run recorded by the headless runner replays to the same end; a recording of
// other data files, or damaged, or edited, is refused or stopped, by name.
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/recording_format.h"
#include "screens/highscore_file.h"
#include "support/headless_run.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace
{

// A screenshot, the highscore table, stage 1 with a death, Esc N, Esc Y, and
// QUIT from the menu.
std::string recordedGame()
{
    std::string keys = tap(5, "S") + tap(10, "Down") + tap(40, "Enter") + tap(100, "Enter") + tap(130, "Up")
        + tap(160, "Enter") + tap(220, "Enter") + hold(230, 320, "Left") + hold(320, 560, "Right")
        + tap(600, "Esc") + tap(610, "N") + tap(640, "Esc") + tap(650, "Y") + tap(700, "N");
    for (int press = 0; press < 5; ++press)
        keys += tap(760 + 30 * press, "Down");
    return keys + tap(920, "Enter");
}

class Replay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        copyGameFolder();
        HeadlessResult run
            = runHeadless(recordedGame(), "--ticks 2000 --record game.rec --trace recorded.jsonl");
        ASSERT_EQ(jsonField(run.state, "end"), "quit") << run.stderrText;
        ASSERT_EQ(jsonField(run.state, "lives"), "2") << "the hero died once";
        recording = fileBytes("game.rec");
        fs::remove("game/screenshot1.bmp");
    }

    HeadlessResult replay(const std::vector<uint8_t>& bytes, const std::string& game = "game")
    {
        writeFile("replayed.rec", bytes);
        return runHeadless("", "--replay replayed.rec", game);
    }

    // The recording with its events changed by `edit`, its checksums made good.
    std::vector<uint8_t> edited(const std::function<void(std::vector<Event>&)>& edit) const
    {
        ReadRecording read = readRecording(recording);
        std::vector<Event> events = decodeEvents(read.events).events;
        edit(events);
        std::vector<uint8_t> bytes;
        for (const Event& event : events)
            writeEvent(bytes, event);
        std::vector<uint8_t> file = encodeHeader(read.header);
        std::vector<uint8_t> chunk = encodeChunk(bytes);
        file.insert(file.end(), chunk.begin(), chunk.end());
        return file;
    }

    TempFolder folder;
    std::vector<uint8_t> recording;
};

Event& nth(std::vector<Event>& events, EventKind kind, int n)
{
    for (Event& event : events)
        if (event.kind == kind && n-- == 0)
            return event;
    throw std::runtime_error("no such event");
}

} // namespace

TEST_F(Replay, ARecordedRunReplaysToItsEndWritingNothingIntoTheDataFolder)
{
    std::vector<uint8_t> highscoresBefore = fileBytes("game/" + std::string(HIGHSCORE_FILE));
    HeadlessResult run = replay(recording);
    EXPECT_EQ(run.status, 0) << run.stderrText;
    size_t frames = traceLines("recorded.jsonl").size();
    EXPECT_EQ(run.stdoutText,
        "replay matched: " + std::to_string(frames) + " frames, " + std::to_string(frames / 60 + 1)
            + " fingerprints\n");
    EXPECT_FALSE(fs::exists("game/screenshot1.bmp")) << "the replay's screenshot went into the data folder";
    EXPECT_EQ(fileBytes("game/" + std::string(HIGHSCORE_FILE)), highscoresBefore);
}

TEST_F(Replay, TheHighscoreFileIsTheRecordedOneWhateverTheDataFolderHoldsNow)
{
    // The recorded game showed the table: another table would show otherwise.
    HighscoreNames names;
    HighscoreScores scores;
    names.fill("OTHER");
    scores.fill(99999);
    ASSERT_TRUE(writeHighscoreFile(names, scores, "game/" + std::string(HIGHSCORE_FILE)));
    HeadlessResult run = replay(recording);
    EXPECT_EQ(run.status, 0) << run.stdoutText << run.stderrText;
    EXPECT_EQ(run.stdoutText.substr(0, 15), "replay matched:");
}

TEST_F(Replay, AnEditedRecordingStopsAtTheFirstDifferenceNamingItsFrame)
{
    struct Case {
        const char* what;
        std::function<void(std::vector<Event>&)> edit;
        std::string says;
    };
    const Case cases[] = {
        { "a picture", [](std::vector<Event>& e) { nth(e, EventKind::PRINT, 1).page ^= 1; },
            "replay differs at frame 120: the picture shown is not the recorded one\n" },
        { "colours", [](std::vector<Event>& e) { nth(e, EventKind::PRINT, 2).palette ^= 1; },
            "replay differs at frame 180: the colours shown are not the recorded ones\n" },
        { "the last picture", [](std::vector<Event>& e) { e.back().page ^= 1; },
            "the last picture is not the recorded one\n" },
        { "the frames", [](std::vector<Event>& e) { e.back().value += 1; }, "the recording ended at frame" },
        { "a key's answer", [](std::vector<Event>& e) { nth(e, EventKind::POLL, 0).value ^= 1; },
            "replay differs at frame " },
        { "the key polled", [](std::vector<Event>& e) { nth(e, EventKind::POLL, 0).value += 2; },
            "where the recording polled key" },
        // The clock seeds the random numbers as the stage loads.
        { "the clock", [](std::vector<Event>& e) { nth(e, EventKind::CLOCK, 0).value += 2000; },
            "replay differs at frame " },
    };
    for (const Case& c : cases) {
        HeadlessResult run = replay(edited(c.edit));
        EXPECT_EQ(run.status, 1) << c.what << ": " << run.stdoutText << run.stderrText;
        EXPECT_NE(run.stdoutText.find(c.says), std::string::npos) << c.what << ": " << run.stdoutText;
    }
    EXPECT_EQ(replay(edited([](std::vector<Event>&) {})).status, 0) << "re-encoding alone changes nothing";
}

TEST_F(Replay, ARecordingOfOtherDataOrDamagedIsRefusedByName)
{
    copyGameFolder("added");
    writeFile("added/Graphic/extra.bgr", std::string("new art"));
    copyGameFolder("changed");
    std::vector<uint8_t> palette = fileBytes("changed/NORMAL.PAL");
    palette.at(100) ^= 1;
    writeFile("changed/NORMAL.PAL", palette);
    size_t headerEnd = encodeHeader(readRecording(recording).header).size();
    std::vector<uint8_t> editedByte = recording, badMagic = recording;
    editedByte[headerEnd + 40] ^= 0x10;
    badMagic[0] = 'X';
    std::vector<uint8_t> cut(recording.begin(), recording.end() - 3);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string game;
        std::string says;
    };
    const Case cases[] = {
        { "a file added", recording, "added", "made with other data files (their digest " },
        { "a file changed", recording, "changed", "made with other data files (their digest " },
        { "an edited byte", editedByte, "game", "corrupt record at byte " + std::to_string(headerEnd) },
        { "a cut", cut, "game", "truncated at byte " + std::to_string(cut.size()) },
        { "no recording", badMagic, "game", "not a recording (bad magic)" },
    };
    for (const Case& c : cases) {
        HeadlessResult run = replay(c.bytes, c.game);
        EXPECT_EQ(run.status, 2) << c.what << ": " << run.stdoutText;
        EXPECT_NE(run.stderrText.find("replayed.rec: refused: " + c.says), std::string::npos)
            << c.what << ": " << run.stderrText;
    }
}

TEST_F(Replay, ARecordingCutBetweenChunksReplaysAsFarAsItGoes)
{
    // The writer's chunks end with each fingerprint: the prefix up to the third.
    ReadRecording read = readRecording(recording);
    std::vector<uint8_t> prefix;
    for (size_t size = encodeHeader(read.header).size() + 1; size < recording.size() && prefix.empty();
         ++size) {
        std::span<const uint8_t> part = std::span(recording).first(size);
        ReadRecording whole = readRecording(part);
        std::vector<Event> events = decodeEvents(whole.events).events;
        if (whole.refusal.empty() && std::count_if(events.begin(), events.end(), [](const Event& e) {
                return e.kind == EventKind::PRINT;
            }) == 3)
            prefix.assign(part.begin(), part.end());
    }
    ASSERT_FALSE(prefix.empty());
    HeadlessResult run = replay(prefix);
    EXPECT_EQ(run.status, 3) << run.stderrText;
    EXPECT_EQ(run.stdoutText.substr(0, 46), "recording ends at frame 180 before the program");
}
