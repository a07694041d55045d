// A recording's bytes read back, and every kind of damage refused by name.
#include <gtest/gtest.h>

#include "platform/recording_format.h"

namespace
{

RecordingHeader sampleHeader()
{
    RecordingHeader header;
    header.programVersion = "9.8.7";
    header.dataDigest = 0x0123456789ABCDEFull;
    header.startClock = 43200.125;
    header.firstStage = 3;
    header.hasHighscore = true;
    header.highscore = { 'h', 's', 0, 255 };
    header.playerFiles = { { "niblo.ini", { 'k', '=', '1' } }, { "empty", {} } };
    return header;
}

std::vector<Event> sampleEvents()
{
    return { { EventKind::POLL, 28u << 1 | 1 }, { EventKind::RUN, 300 }, { EventKind::CLOCK, 33333 },
        { EventKind::FRAMES, 59 }, { EventKind::PRINT, 0, 0xFEDCBA9876543210ull, 42 },
        { EventKind::END, 61, 7, 8 } };
}

std::vector<uint8_t> eventBytes(const std::vector<Event>& events)
{
    std::vector<uint8_t> bytes;
    for (const Event& event : events)
        writeEvent(bytes, event);
    return bytes;
}

// The header, then the events in two chunks of whole events.
std::vector<uint8_t> sampleFile()
{
    std::vector<uint8_t> file = encodeHeader(sampleHeader());
    std::vector<Event> events = sampleEvents();
    for (auto part :
        { std::vector(events.begin(), events.begin() + 3), std::vector(events.begin() + 3, events.end()) }) {
        std::vector<uint8_t> chunk = encodeChunk(eventBytes(part));
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}

size_t headerSize()
{
    return encodeHeader(sampleHeader()).size();
}

} // namespace

TEST(RecordingFormat, AHeaderAndItsEventsReadBackAsWritten)
{
    ReadRecording read = readRecording(sampleFile());
    ASSERT_EQ(read.refusal, "");
    RecordingHeader want = sampleHeader();
    EXPECT_EQ(read.header.programVersion, want.programVersion);
    EXPECT_EQ(read.header.dataDigest, want.dataDigest);
    EXPECT_EQ(read.header.startClock, want.startClock);
    EXPECT_EQ(read.header.firstStage, 3);
    EXPECT_TRUE(read.header.hasHighscore);
    EXPECT_EQ(read.header.highscore, want.highscore);
    ASSERT_EQ(read.header.playerFiles.size(), 2u);
    EXPECT_EQ(read.header.playerFiles[0].name, "niblo.ini");
    EXPECT_EQ(read.header.playerFiles[0].bytes, want.playerFiles[0].bytes);
    EXPECT_EQ(read.events, eventBytes(sampleEvents())) << "the chunks join into one stream";
    DecodedEvents decoded = decodeEvents(read.events);
    ASSERT_EQ(decoded.refusal, "");
    const std::vector<Event> events = sampleEvents();
    ASSERT_EQ(decoded.events.size(), events.size());
    for (size_t i = 0; i < decoded.events.size(); ++i) {
        const Event& got = decoded.events[i];
        const Event& want = events[i];
        EXPECT_EQ(got.kind, want.kind) << i;
        EXPECT_EQ(got.value, want.value) << i;
        EXPECT_EQ(got.page, want.page) << i;
        EXPECT_EQ(got.palette, want.palette) << i;
    }
}

TEST(RecordingFormat, DamageIsRefusedNamingTheReason)
{
    const std::vector<uint8_t> good = sampleFile();
    size_t firstChunk = headerSize();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string refusal;
    };
    auto edited = [&](size_t at) {
        std::vector<uint8_t> bytes = good;
        bytes[at] ^= 0x20;
        return bytes;
    };
    auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + long(size)); };
    std::vector<uint8_t> otherFormat = good;
    otherFormat[8] = 2;
    std::vector<uint8_t> emptyChunk = encodeHeader(sampleHeader());
    emptyChunk.insert(emptyChunk.end(), 12, 0);
    const Case cases[] = {
        { "empty", {}, "truncated at byte 0" },
        { "magic", edited(0), "not a recording (bad magic)" },
        { "format", otherFormat, "recording format 2, this program reads format 1" },
        { "cut in the header", cut(30), "truncated at byte 30 (in the header)" },
        { "header byte", edited(30), "corrupt header at byte 22" },
        { "chunk byte", edited(firstChunk + 13), "corrupt record at byte " + std::to_string(firstChunk) },
        { "cut in a chunk", cut(good.size() - 1),
            "truncated at byte " + std::to_string(good.size() - 1) + " (its last whole chunk ends at byte " },
        { "empty chunk", emptyChunk, "corrupt record at byte " + std::to_string(firstChunk) },
    };
    for (const Case& c : cases) {
        ReadRecording read = readRecording(c.bytes);
        EXPECT_EQ(read.refusal.substr(0, c.refusal.size()), c.refusal) << c.what << ": " << read.refusal;
    }
}

TEST(RecordingFormat, AHeaderWhoseFieldsBreakTheirLimitsIsRefusedThoughItsChecksumHolds)
{
    RecordingHeader escaping = sampleHeader();
    escaping.playerFiles[0].name = "../niblo.ini";
    RecordingHeader large = sampleHeader();
    large.playerFiles[1].bytes.assign(MAX_CARRIED_FILE + 1, 'x');
    RecordingHeader many = sampleHeader();
    many.playerFiles.assign(MAX_CARRIED_FILES + 1, CarriedFile { "a", {} });
    for (const RecordingHeader& header : { escaping, large, many })
        EXPECT_EQ(readRecording(encodeHeader(header)).refusal, "corrupt header at byte 22");
    for (const char* name : { "", ".", "..", "a/b", "tab\there" })
        EXPECT_FALSE(carriableName(name)) << name;
    EXPECT_TRUE(carriableName("niblo.ini"));
}

TEST(RecordingFormat, EventsThatAreNotWholeAreRefusedAtTheirByte)
{
    std::vector<uint8_t> printCut = eventBytes({ { EventKind::POLL, 2 }, { EventKind::PRINT, 0, 1, 2 } });
    printCut.pop_back();
    struct Case {
        std::vector<uint8_t> bytes;
        size_t at;
    };
    const Case cases[] = {
        { { 0x02, 0x80 }, 1 }, // a varint that does not end
        { { 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x02 }, 0 }, // past 64 bits
        { printCut, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeEvents(c.bytes).refusal,
            "corrupt record at byte " + std::to_string(c.at) + " of the events");
}

TEST(RecordingFormat, EveryCutOfAFileIsRefusedOrReadsAWholeChunkPrefix)
{
    const std::vector<uint8_t> good = sampleFile();
    for (size_t size = 0; size < good.size(); ++size) {
        ReadRecording read = readRecording(std::span(good).first(size));
        bool wholeChunks = read.refusal.empty();
        if (wholeChunks)
            EXPECT_TRUE(size == headerSize() || decodeEvents(read.events).refusal.empty()) << size;
        else
            EXPECT_EQ(read.refusal.substr(0, 9), "truncated") << size;
    }
}
