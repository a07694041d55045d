// A run recorded by the headless runner replays to the same end; a recording of
// other data files, or damaged, or edited, is refused or stopped, by name.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

#include "actors/rules.h"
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
    // The keys are timed by tick and tuned to one another: each Esc has its answer ten ticks
    // later, N at 610 to play on and Y at 650 to end the game. Moving one tap can change all that
    // follows, and SetUp checks only the ending and the lives.
    std::string keys = tap(5, "S") + tap(10, "Down") + tap(40, "Enter") + tap(100, "Enter") + tap(130, "Up")
        + tap(160, "Enter") + tap(220, "Enter") + hold(230, 320, "Left") + hold(320, 560, "Right")
        + tap(600, "Esc") + tap(610, "N") + tap(640, "Esc") + tap(650, "Y") + tap(700, "N");
    // Presses fall at ticks 760, 790, 820, 850 and 880, thirty apart, and Enter comes at 920, once
    // the last of them has moved the cursor.
    for (int press = 0; press < 5; ++press)
        keys += tap(760 + 30 * press, "Down");
    return keys + tap(920, "Enter");
}

// Every test starts from its own fresh recording, made by SetUp in a temporary folder. A test then
// replays it as it is, or passes a copy altered by edited() or withHeader() to replay() and checks
// the exit status and the text printed.
class Replay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        copyGameFolder();
        // The limit of 2000 ticks leaves room after the last key at 920, so the run should end
        // through QUIT. The trace and the shot at tick 250, taken while Left is held, are what
        // later tests compare a replay with.
        HeadlessResult run = runHeadless(
            recordedGame(), "--ticks 2000 --record game.rec --trace recorded.jsonl --shot 250:recorded.bmp");
        // A fatal failure here keeps the test body from running, so no test goes on with a
        // recording that ended in some other way.
        ASSERT_EQ(jsonField(run.state, "end"), "quit") << run.stderrText;
        recordedState = run.state;
        // With a life lost, the recording is known to cover a death; if the game changes so that
        // these keys no longer cause one, the tests stop here instead of quietly covering less.
        ASSERT_EQ(jsonField(run.state, "lives"), "2") << "the hero died once";
        recording = fileBytes("game.rec");
        // The S at tick 5 made this file while recording. With it gone, finding it after a replay
        // can only mean that the replay wrote it.
        fs::remove("game/screenshot1.bmp");
    }

    // The bytes go to the same file name each time, replacing the previous ones; the refusal tests
    // look for that name in the error text. A different `game` replays over another data folder.
    HeadlessResult replay(const std::vector<uint8_t>& bytes, const std::string& game = "game")
    {
        writeFile("replayed.rec", bytes);
        return replayHeadless("replayed.rec", "", game);
    }

    // The recording with its events changed by `edit`, its checksums made good.
    std::vector<uint8_t> edited(const std::function<void(std::vector<Event>&)>& edit) const
    {
        // Decoding gives a copy, so `recording` stays as SetUp left it and each case in a table
        // starts from the same events.
        ReadRecording read = readRecording(recording);
        std::vector<Event> events = read.events;
        edit(events);
        std::vector<uint8_t> bytes;
        // All events are packed into a single chunk, however many the recorder used. The test of
        // edited recordings ends by replaying an unedited result, to show that this alone makes no
        // difference.
        for (const Event& event : events)
            writeEvent(bytes, event);
        std::vector<uint8_t> file = encodeHeader(read.header);
        std::vector<uint8_t> chunk = encodeChunk(bytes);
        file.insert(file.end(), chunk.begin(), chunk.end());
        return file;
    }

    // The recording with its header changed by `edit`, its checksum made good.
    std::vector<uint8_t> withHeader(const std::function<void(RecordingHeader&)>& edit) const
    {
        RecordingHeader header = readRecording(recording).header;
        // The length is measured before the edit, because a changed version text or list of files
        // can make the new header longer or shorter. The chunks must still be cut from the
        // recording where its own header ends.
        size_t headerEnd = encodeHeader(header).size();
        edit(header);
        std::vector<uint8_t> file = encodeHeader(header);
        file.insert(file.end(), recording.begin() + long(headerEnd), recording.end());
        return file;
    }

    TempFolder folder;
    std::vector<uint8_t> recording;
    std::string recordedState;
};

// Every entry below a folder, links as where they lead, files as their bytes.
std::map<std::string, std::string> contentsOf(const std::string& root)
{
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        // Indexing adds the entry before its type is known, so a folder is listed too, with empty
        // text, and one that appears or vanishes makes two listings differ.
        std::string& seen = contents[entry.path().string()];
        // Links must be tested first: is_regular_file() follows a link, so a link to a file would
        // otherwise be listed as that file's bytes.
        if (entry.is_symlink())
            seen = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            seen = fileText(entry.path().string());
    }
    return contents;
}

// Counts from 0 among events of one kind; n drops only when the kind matches. With n = 1 the first
// match lowers it to 0 and the second is returned, by reference, so that an edit changes the list
// itself.
Event& nth(std::vector<Event>& events, EventKind kind, int n)
{
    for (Event& event : events)
        if (event.kind == kind && n-- == 0)
            return event;
    // Throwing fails the test, where a quiet return would leave the recording unedited.
    throw std::runtime_error("no such event");
}

} // namespace

TEST_F(Replay, ARecordedRunReplaysToItsEndWritingNothingIntoTheDataFolder)
{
    std::vector<uint8_t> highscoresBefore = fileBytes("game/" + std::string(HIGHSCORE_FILE));
    HeadlessResult run = replay(recording);
    EXPECT_EQ(run.status, 0) << run.stderrText;
    // The trace has one line a frame. A fingerprint comes every 60 frames and one more at the end,
    // so 930 frames would give 930 / 60 + 1 = 16.
    size_t frames = traceLines("recorded.jsonl").size();
    EXPECT_EQ(run.stdoutText,
        "replay matched: " + std::to_string(frames) + " frames, " + std::to_string(frames / 60 + 1)
            + " fingerprints\n");
    EXPECT_FALSE(fs::exists("game/screenshot1.bmp")) << "the replay's screenshot went into the data folder";
    EXPECT_EQ(fileBytes("game/" + std::string(HIGHSCORE_FILE)), highscoresBefore);
}

TEST_F(Replay, AReplayWritesThePicturesAndTheStateOfTheRecordedRun)
{
    writeFile("replayed.rec", recording);
    HeadlessResult run = replayHeadless("replayed.rec", "--shot 250:replayed.bmp");
    EXPECT_EQ(run.status, 0) << run.stderrText;
    ASSERT_TRUE(fs::exists("replayed.bmp")) << run.stderrText;
    EXPECT_EQ(fileBytes("replayed.bmp"), fileBytes("recorded.bmp"));
    EXPECT_EQ(run.state, recordedState);

    // A picture the replay never reached is said, as a run's is, after the verdict.
    run = replayHeadless("replayed.rec", "--shot 5000:late.bmp");
    // Status 4 means an output was not written, although the replay itself matched. The other
    // statuses tested here are 0 for a match, 1 for a difference, 2 for a refusal and 3 for a
    // recording that ends early.
    EXPECT_EQ(run.status, 4) << run.stderrText;
    EXPECT_EQ(run.stdoutText.substr(0, 15), "replay matched:");
    EXPECT_NE(run.stderrText.find("/late.bmp' was not written: the run ended at tick "), std::string::npos)
        << run.stderrText;

    // A stopped replay leaves the state where it stopped.
    run = replay(edited([](std::vector<Event>& e) { nth(e, EventKind::PRINT, 1).page ^= 1; }));
    // The edited fingerprint is the second, so the replay stops at frame 120, long before the
    // recorded quit, and must still write its state.
    EXPECT_EQ(run.status, 1) << run.stderrText;
    EXPECT_EQ(jsonField(run.state, "end"), "stopped");
}

TEST_F(Replay, TheHighscoreFileIsTheRecordedOneWhateverTheDataFolderHoldsNow)
{
    // The recorded game showed the table: another table would show otherwise.
    HighscoreNames names;
    HighscoreScores scores;
    names.fill("OTHER");
    scores.fill(99999);
    // Were this write to fail, the recorded table would still be in place and the replay would
    // match without proving anything.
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
    // Fingerprints fall at frames 60, 120 and 180, so PRINT 1 is reported at 120 and PRINT 2 at
    // 180. A POLL value holds the answer in its lowest bit and the key above it: flipping bit 0
    // changes the answer, adding 2 changes the key. Where the text stops at "frame", the exact
    // frame is left open.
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
    // The control for the cases above: if encoding the events again caused a difference by itself,
    // their failures would say nothing about the edits.
    EXPECT_EQ(replay(edited([](std::vector<Event>&) {})).status, 0) << "re-encoding alone changes nothing";
}

TEST_F(Replay, ARecordingOfOtherDataOrDamagedIsRefusedByName)
{
    copyGameFolder("added");
    writeFile("added/Graphic/extra.bgr", std::string("new art"));
    copyGameFolder("changed");
    std::vector<uint8_t> palette = fileBytes("changed/NORMAL.PAL");
    // One flipped bit keeps the file's name and size, so only a digest that covers the contents
    // can tell the folders apart.
    palette.at(100) ^= 1;
    writeFile("changed/NORMAL.PAL", palette);
    size_t headerEnd = encodeHeader(readRecording(recording).header).size();
    std::vector<uint8_t> editedByte = recording, badMagic = recording;
    // The changed byte lies 40 bytes into the first record, but the error names the byte where
    // that record starts, which is headerEnd.
    editedByte[headerEnd + 40] ^= 0x10;
    badMagic[0] = 'X';
    // Three bytes short, the file ends inside its last record, and the error gives the length that
    // is left.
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
    // The prefix grows a byte at a time from just past the header. One that ends inside a chunk is
    // refused, so the first accepted prefix with three PRINT events ends exactly at a chunk's end.
    for (size_t size = encodeHeader(read.header).size() + 1; size < recording.size() && prefix.empty();
         ++size) {
        std::span<const uint8_t> part = std::span(recording).first(size);
        ReadRecording whole = readRecording(part);
        const std::vector<Event>& events = whole.events;
        if (whole.refusal.empty() && std::count_if(events.begin(), events.end(), [](const Event& e) {
                return e.kind == EventKind::PRINT;
            }) == 3)
            prefix.assign(part.begin(), part.end());
    }
    ASSERT_FALSE(prefix.empty());
    HeadlessResult run = replay(prefix);
    // All that was recorded matched, yet the game had not ended, so this is neither a match nor a
    // difference and has its own status.
    EXPECT_EQ(run.status, 3) << run.stderrText;
    EXPECT_EQ(run.stdoutText.substr(0, 46), "recording ends at frame 180 before the program");
}

TEST_F(Replay, AHeaderNoGameCouldHaveWrittenIsRefusedByItsField)
{
    struct Case {
        const char* what;
        std::function<void(RecordingHeader&)> edit;
        std::string says;
    };
    // withHeader() makes the checksum good again, so each refusal must come from the field's
    // value. The not-a-number clock needs its own case because it compares false with both ends of
    // a range.
    const Case cases[] = {
        { "stage 255", [](RecordingHeader& h) { h.firstStage = 255; },
            "its first stage 255 is not a stage from 1 to 6" },
        { "stage 0", [](RecordingHeader& h) { h.firstStage = 0; }, "its first stage 0 is not a stage" },
        { "a version that moves the terminal", [](RecordingHeader& h) { h.programVersion = "1.0\x1b[2J"; },
            "its program version is not one niblo writes" },
        { "no version", [](RecordingHeader& h) { h.programVersion.clear(); }, "its program version" },
        { "a clock before the start", [](RecordingHeader& h) { h.startClock = -1; }, "its start clock" },
        { "a clock that is no number", [](RecordingHeader& h) { h.startClock = std::nan(""); },
            "its start clock" },
        { "a clock past any", [](RecordingHeader& h) { h.startClock = MAX_START_CLOCK * 2; },
            "its start clock" },
        { "a table it says it has not", [](RecordingHeader& h) { h.hasHighscore = false; },
            "it carries a highscore table where it says there was none" },
        { "a file the game never reads",
            [](RecordingHeader& h) {
                h.playerFiles.push_back({ ".netrc", { 'p' } });
            },
            "it carries a player's file '.netrc' the game does not read" },
        { "a file twice",
            [](RecordingHeader& h) {
                // One niblo.ini is accepted, as the check after the loop shows; it is the second
                // of the same name that is refused, with the words used for an unknown file.
                h.playerFiles.assign(2, CarriedFile { "niblo.ini", { 'k' } });
            },
            "it carries a player's file 'niblo.ini' the game does not read" },
    };
    for (const Case& c : cases) {
        HeadlessResult run = replay(withHeader(c.edit));
        EXPECT_EQ(run.status, 2) << c.what << ": " << run.stdoutText;
        EXPECT_NE(run.stderrText.find("refused: corrupt header: " + c.says), std::string::npos)
            << c.what << ": " << run.stderrText;
    }
    EXPECT_EQ(replay(withHeader([](RecordingHeader& h) {
        h.playerFiles = { { "niblo.ini", {} }, { "options.ini", {} } };
    })).status,
        0)
        << "the files the game reads, empty as the game leaves them";
}

TEST_F(Replay, AnotherProgramReplaysARecordingOfTheSameRulesAndRefusesOtherRules)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int status;
        std::string says;
    };
    // Only the rules version decides: another program version replays, while one rules version up
    // or down is refused.
    const Case cases[] = {
        { "another program version", withHeader([](RecordingHeader& h) { h.programVersion = "0.0.1"; }), 0,
            "" },
        { "format 1, before rules versions", asFormatOne(recording), 0, "" },
        { "newer rules", withHeader([](RecordingHeader& h) { h.rulesVersion = RULES_VERSION + 1; }), 2,
            "refused: made under rules version " + std::to_string(RULES_VERSION + 1)
                + ", this game plays rules version " + std::to_string(RULES_VERSION) },
        { "older rules", withHeader([](RecordingHeader& h) { h.rulesVersion = RULES_VERSION - 1; }), 2,
            "refused: made under rules version " + std::to_string(RULES_VERSION - 1) },
    };
    for (const Case& c : cases) {
        HeadlessResult run = replay(c.bytes);
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.stdoutText << run.stderrText;
        EXPECT_NE(run.stderrText.find(c.says), std::string::npos) << c.what << ": " << run.stderrText;
        // Finding a text does not show that nothing else was printed, so a replay that succeeds
        // must also leave the error output empty.
        if (c.status == 0) {
            EXPECT_EQ(run.stderrText, "") << c.what;
        }
    }
    // A format 1 header has no rules version to read and counts as version 1, so its case above
    // can pass only while the game still accepts those rules.
    EXPECT_EQ(readRecording(asFormatOne(recording)).header.rulesVersion, 1);
}

TEST_F(Replay, WhatIsNotARecordingFileIsRefusedAtOnceByName)
{
    // Opening a pipe that nobody writes to would wait without end, so the kind of file has to be
    // checked before it is opened.
    ASSERT_EQ(mkfifo("fifo.rec", 0600), 0);
    fs::create_directory("folder.rec");
    {
        std::ofstream large("large.rec");
    }
    // 1 << 28 is 268435456, the largest size allowed, so this file is one byte over. Resizing sets
    // the length without this test writing the bytes; the block above closes the stream first.
    fs::resize_file("large.rec", (uintmax_t(1) << 28) + 1);
    struct Case {
        const char* file;
        std::string says;
    };
    const Case cases[] = {
        { "fifo.rec", "is not a regular file" },
        { "folder.rec", "is a folder, not a file" },
        { "missing.rec", "there is no such file" },
        { "large.rec", "268435457 bytes, larger than the largest recording replayed (268435456 bytes)" },
    };
    for (const Case& c : cases) {
        HeadlessResult run = replayHeadless(c.file);
        EXPECT_EQ(run.status, 2) << c.file;
        EXPECT_NE(run.stderrText.find("refused: " + c.says), std::string::npos)
            << c.file << ": " << run.stderrText;
    }
}

TEST_F(Replay, WithNoTemporaryFolderTheReplayIsRefusedSayingWhy)
{
    writeFile("replayed.rec", recording);
    const char* before = std::getenv("TMPDIR");
    // The text is copied because setenv() may make the pointer from getenv() invalid. Afterwards
    // `before` only tells whether the variable was set at all.
    std::string kept = before ? before : "";
    setenv("TMPDIR", (folder.path() / "gone").c_str(), 1);
    HeadlessResult run = replayHeadless("replayed.rec");
    // Put back before any check, and removed if it was not set before, so that later tests in this
    // process find the environment unchanged.
    before ? setenv("TMPDIR", kept.c_str(), 1) : unsetenv("TMPDIR");
    EXPECT_EQ(run.status, 2) << run.stderrText;
    EXPECT_NE(run.stderrText.find("refused: no folder for the replay's files: "), std::string::npos)
        << run.stderrText;
}

// A recording that takes a screenshot and enters the table, replayed over data
// and player's folders holding links where the game's half-written files go.
TEST(ReplayFolders, AReplayWritesNothingOutsideItsOwnFolderWhateverTheFoldersHold)
{
    TempFolder folder;
    copyGameFolder();
    const std::string table = "game/" + std::string(HIGHSCORE_FILE);
    // The lowest score is 10, so the few points of a short game are enough to enter the table and
    // make the game write it.
    writeFile(table, encodeHighscoreFile({ "ANN", "BOB", "CY", "DI" }, { 40, 30, 20, 10 }));
    const std::string keys = tap(5, "S") + tap(10, "Enter") + tap(70, "Enter") + hold(72, 80, "Left")
        + tap(270, "Esc") + tap(280, "Y") + tap(300, "Y") + tap(320, "Up") + tap(330, "Right")
        + tap(340, "Enter");
    HeadlessResult recorded
        = runHeadless(keys, "--ticks 380 --record game.rec" + playerFolderWith("volume = 3\n"));
    ASSERT_EQ(recorded.status, 0) << recorded.stderrText;
    // Ending on this screen shows that the run got past the name entry, so the replay has a table
    // to write as well as a screenshot.
    ASSERT_EQ(jsonField(recorded.state, "screen"), "highscores");
    fs::remove("game/screenshot1.bmp");
    // The recorded run changed the table; the starting one is put back, so a replay that wrote its
    // result here would show as a change.
    writeFile(table, encodeHighscoreFile({ "ANN", "BOB", "CY", "DI" }, { 40, 30, 20, 10 }));
    writeFile("victim", std::string("keep"));
    // The path must be absolute, because a relative link is resolved from the folder that holds
    // it: "victim" inside game/data would lead to game/data/victim.
    const fs::path victim = fs::absolute("victim");
    for (const char* planted : { "game/screenshot1.bmp.part", "game/data/hs.DAT.part",
             "player/options.ini.part", "player/niblo.ini.part", "player/screenshot1.bmp.part" })
        fs::create_symlink(victim, planted);
    // Taken after the links are planted, so that a link removed or replaced by a real file counts
    // as a difference too.
    const auto gameBefore = contentsOf("game"), playerBefore = contentsOf("player");

    HeadlessResult run = replayHeadless("game.rec", "--player player");
    EXPECT_EQ(run.status, 0) << run.stdoutText << run.stderrText;
    EXPECT_EQ(run.stdoutText.substr(0, 15), "replay matched:");
    // contentsOf() lists a link only by where it leads, so bytes written through one would go
    // unseen in the two comparisons below; this check is the one that catches them.
    EXPECT_EQ(fileText("victim"), "keep");
    EXPECT_EQ(contentsOf("game"), gameBefore);
    EXPECT_EQ(contentsOf("player"), playerBefore);
}
