// The window viewer's seek: wherever it lands, from a snapshot behind or ahead or
// by running on, it shows what the straight replay showed at that tick and plays
// on from there frame for frame the same, its music the one playing there.
#include <gtest/gtest.h>
#include <map>

#include "platform/digest.h"
#include "platform/recording_format.h"
#include "programs/recording_check.h"
#include "programs/replay_engine.h"
#include "support/headless_run.h"
#include "support/test_support.h"

namespace
{

constexpr int64_t RECORDED_TICKS = 3000; // three stretches between snapshots

uint64_t fingerprint(const EngineFrame& frame)
{
    auto palette = std::span(reinterpret_cast<const uint8_t*>(frame.palette.data()), sizeof frame.palette);
    return digest64(palette, digest64(frame.page));
}

// Into stage 1, steered left and right, a pause and a screenshot along the way.
std::string walkingKeys()
{
    std::string keys = tap(40, "Enter") + tap(100, "Enter");
    for (int tick = 200; tick < 2800; tick += 300)
        keys += hold(tick, tick + 120, "Left") + hold(tick + 150, tick + 280, "Right");
    return keys + tap(1500, "S") + tap(2000, "Space") + tap(2060, "Space");
}

TEST(ReplaySeek, ASoughtFrameAndTheFramesAfterItAreTheStraightReplays)
{
    TempFolder folder;
    copyGameFolder();
    HeadlessResult run
        = runHeadless(walkingKeys(), "--ticks " + std::to_string(RECORDED_TICKS) + " --record walk.rec");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    CheckedRecording recording = checkRecording("walk.rec", "game");
    ASSERT_EQ(recording.refusal, "");
    ReplayEngine engine(recording);
    ASSERT_EQ(engine.error(), "");
    std::map<int64_t, uint64_t> straight;
    std::map<int64_t, std::string> music;
    size_t effects = 0;
    while (!engine.ended()) {
        straight[engine.frame().tick] = fingerprint(engine.frame());
        music[engine.frame().tick] = engine.music().name;
        engine.step(1);
        effects += engine.takeEffects().size();
    }
    EXPECT_GT(effects, 10u);
    ASSERT_EQ(engine.verdict().verdict, ReplayVerdict::MATCHED) << engine.verdict().message;
    ASSERT_GT(straight.rbegin()->first, 2 * SNAPSHOT_TICKS);
    // From the end back to the start, back across a snapshot, forward past one,
    // onto a snapshot's own tick and just before it, forward within a stretch.
    const int64_t targets[] = { 30, 2 * SNAPSHOT_TICKS + 100, SNAPSHOT_TICKS + 50, 2 * SNAPSHOT_TICKS + 300,
        SNAPSHOT_TICKS - 1, SNAPSHOT_TICKS, 2 * SNAPSHOT_TICKS - 10, SNAPSHOT_TICKS / 2 };
    for (int64_t target : targets) {
        engine.seek(target);
        auto expected = straight.lower_bound(target);
        ASSERT_NE(expected, straight.end());
        EXPECT_EQ(engine.frame().tick, expected->first) << "seek to " << target;
        EXPECT_EQ(engine.music().name, music[expected->first]) << "seek to " << target;
        for (int frame = 0; frame < 150 && expected != straight.end() && !engine.ended();
             ++frame, ++expected) {
            ASSERT_EQ(engine.frame().tick, expected->first) << "seek to " << target << ", frame " << frame;
            ASSERT_EQ(fingerprint(engine.frame()), expected->second)
                << "seek to " << target << ", tick " << expected->first;
            engine.step(1);
        }
    }
}

// A recording that differs stops the viewer's game where the runner stops, in
// the runner's words.
TEST(ReplaySeek, ARecordingThatDiffersEndsWithTheRunnersVerdict)
{
    TempFolder folder;
    copyGameFolder();
    HeadlessResult run = runHeadless(walkingKeys(), "--ticks 1500 --record walk.rec");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    ReadRecording read = readRecording(fileBytes("walk.rec"));
    std::vector<uint8_t> events;
    int prints = 0;
    for (Event event : read.events) {
        if (event.kind == EventKind::PRINT && ++prints == 5)
            event.page ^= 1;
        writeEvent(events, event);
    }
    std::vector<uint8_t> file = encodeHeader(read.header);
    std::vector<uint8_t> chunk = encodeChunk(events);
    file.insert(file.end(), chunk.begin(), chunk.end());
    writeFile("edited.rec", file);
    HeadlessResult runner = replayHeadless("edited.rec");
    ASSERT_EQ(runner.status, 1) << runner.stdoutText;

    CheckedRecording recording = checkRecording("edited.rec", "game");
    ASSERT_EQ(recording.refusal, "");
    ReplayEngine engine(recording);
    engine.step(RECORDED_TICKS);
    ASSERT_TRUE(engine.ended());
    EXPECT_EQ(engine.verdict().verdict, ReplayVerdict::DIFFERS);
    EXPECT_EQ(engine.verdict().message + "\n", runner.stdoutText);
}

} // namespace
