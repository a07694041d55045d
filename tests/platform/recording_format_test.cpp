// A recording's bytes read back, and every kind of damage refused by name.
#include <gtest/gtest.h>

#include "platform/recording_format.h"

namespace
{

// Values are chosen to show a mix-up: 513 is 0x0201, so swapped bytes would read as 258, and
// 43200.125 has an exact binary form, so it can be compared with ==. setupHint keeps its default,
// which the read-back test expects to be false.
RecordingHeader sampleHeader()
{
    RecordingHeader header;
    header.programVersion = "9.8.7";
    header.rulesVersion = 513;
    header.pageHint = true;
    header.gridPointer = true;
    header.dataDigest = 0x0123456789ABCDEFull;
    header.startClock = 43200.125;
    header.firstStage = 3;
    header.hasHighscore = true;
    header.highscore = { 'h', 's', 0, 255 };
    header.playerFiles = { { "niblo.ini", { 'k', '=', '1' } }, { "empty", {} } };
    return header;
}

// The events take different lengths when written. The first value is 28 * 2 + 1 = 57, which with
// three bits of kind below it needs two bytes; 300 also needs two and 33333 needs three. PRINT and
// END carry two further 64-bit marks.
std::vector<Event> sampleEvents()
{
    return { { EventKind::POLL, 28u << 1 | 1 }, { EventKind::RUN, 300 }, { EventKind::CLOCK, 33333 },
        { EventKind::FRAMES, 59 }, { EventKind::PRINT, 0, 0xFEDCBA9876543210ull, 42 },
        { EventKind::END, 61, 7, 8 } };
}

// Writes the events back to back with nothing between them, so a reader finds the next event only
// by decoding the one before it.
std::vector<uint8_t> eventBytes(const std::vector<Event>& events)
{
    std::vector<uint8_t> bytes;
    for (const Event& event : events)
        writeEvent(bytes, event);
    return bytes;
}

// Kept apart from sampleFile so that tests can work out where the first chunk ends: headerSize()
// plus the size of this chunk once encoded.
std::vector<uint8_t> firstChunkEvents()
{
    std::vector<Event> events = sampleEvents();
    return eventBytes(std::vector(events.begin(), events.begin() + 3));
}

// The header, then the events in two chunks of whole events.
std::vector<uint8_t> sampleFile()
{
    std::vector<uint8_t> file = encodeHeader(sampleHeader());
    std::vector<Event> events = sampleEvents();
    for (auto part : { firstChunkEvents(), eventBytes(std::vector(events.begin() + 3, events.end())) }) {
        // Each part is encoded as a chunk of its own, three events in each, so the split never
        // falls inside an event.
        std::vector<uint8_t> chunk = encodeChunk(part);
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}

// Also the offset of the first chunk, as chunks follow the header directly.
size_t headerSize()
{
    return encodeHeader(sampleHeader()).size();
}

// The ASSERT keeps the loop from indexing past the shorter list, but it returns from this helper
// only: the calling test goes on after it.
void expectEvents(const std::vector<Event>& got, const std::vector<Event>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, want[i].kind) << i;
        EXPECT_EQ(got[i].value, want[i].value) << i;
        EXPECT_EQ(got[i].page, want[i].page) << i;
        EXPECT_EQ(got[i].palette, want[i].palette) << i;
    }
}

} // namespace

TEST(RecordingFormat, AHeaderAndItsEventsReadBackAsWritten)
{
    ReadRecording read = readRecording(sampleFile());
    ASSERT_EQ(read.refusal, "");
    RecordingHeader want = sampleHeader();
    EXPECT_EQ(read.header.programVersion, want.programVersion);
    EXPECT_EQ(read.header.rulesVersion, 513);
    EXPECT_FALSE(read.header.setupHint);
    EXPECT_TRUE(read.header.pageHint);
    EXPECT_TRUE(read.header.gridPointer);
    EXPECT_EQ(read.header.dataDigest, want.dataDigest);
    EXPECT_EQ(read.header.startClock, want.startClock);
    EXPECT_EQ(read.header.firstStage, 3);
    EXPECT_TRUE(read.header.hasHighscore);
    EXPECT_EQ(read.header.highscore, want.highscore);
    ASSERT_EQ(read.header.playerFiles.size(), 2u);
    EXPECT_EQ(read.header.playerFiles[0].name, "niblo.ini");
    EXPECT_EQ(read.header.playerFiles[0].bytes, want.playerFiles[0].bytes);
    expectEvents(read.events, sampleEvents());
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
    // Flips one bit of one byte and leaves the length alone, so what is refused is the content and
    // not a missing end.
    auto edited = [&](size_t at) {
        std::vector<uint8_t> bytes = good;
        bytes[at] ^= 0x20;
        return bytes;
    };
    // Keeps the first bytes of the good file; size must not exceed the file's. The cast is there
    // because iterator offsets are signed.
    auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + long(size)); };
    std::vector<uint8_t> otherFormat = good;
    // Offset 8, just after the magic, holds the format number. The refusal has to name format 3
    // rather than call the header corrupt.
    otherFormat[8] = 3;
    std::vector<uint8_t> emptyChunk = encodeHeader(sampleHeader());
    // Twelve zero bytes where a chunk should begin are refused as corrupt, not taken for a
    // truncated chunk or for a quiet end of the recording.
    emptyChunk.insert(emptyChunk.end(), 12, 0);
    const Case cases[] = {
        { "empty", {}, "truncated at byte 0" },
        { "magic", edited(0), "not a recording (bad magic)" },
        { "format", otherFormat, "recording format 3, this program reads formats 1 to 2" },
        { "cut in the header", cut(30), "truncated at byte 30 (in the header)" },
        { "header byte", edited(30), "corrupt header at byte 22" },
        { "chunk byte", edited(firstChunk + 13), "corrupt record at byte " + std::to_string(firstChunk) },
        { "cut in a chunk", cut(good.size() - 1),
            "truncated at byte " + std::to_string(good.size() - 1) + " (its last whole chunk ends at byte " },
        { "empty chunk", emptyChunk, "corrupt record at byte " + std::to_string(firstChunk) },
    };
    for (const Case& c : cases) {
        ReadRecording read = readRecording(c.bytes);
        // Only the beginning is compared, because the "cut in a chunk" text stops before the
        // offset that ends the real message. The full wording is checked in
        // ACutRecordingNamesItsLastWholeChunk.
        EXPECT_EQ(read.refusal.substr(0, c.refusal.size()), c.refusal) << c.what << ": " << read.refusal;
    }
}

TEST(RecordingFormat, AHeaderWhoseFieldsBreakTheirLimitsIsRefusedThoughItsChecksumHolds)
{
    // encodeHeader writes these fields as they are given, with a checksum that matches them, so
    // the reader's own limits are what must refuse them. Each header breaks one limit: a name with
    // a path in it, a file one byte too long, one file too many.
    RecordingHeader escaping = sampleHeader();
    escaping.playerFiles[0].name = "../niblo.ini";
    RecordingHeader large = sampleHeader();
    large.playerFiles[1].bytes.assign(MAX_CARRIED_FILE + 1, 'x');
    RecordingHeader many = sampleHeader();
    // The repeated name is not the reason for the refusal:
    // EventsAtEveryBoundaryOfTheirEncodingReadBackAsWritten reads back the full number of files
    // under one name.
    many.playerFiles.assign(MAX_CARRIED_FILES + 1, CarriedFile { "a", {} });
    for (const RecordingHeader& header : { escaping, large, many })
        EXPECT_EQ(readRecording(encodeHeader(header)).refusal, "corrupt header at byte 22");
    for (const char* name : { "", ".", "..", "a/b", "tab\there" })
        EXPECT_FALSE(carriableName(name)) << name;
    EXPECT_TRUE(carriableName("niblo.ini"));
}

TEST(RecordingFormat, EventsThatAreNotWholeAreRefusedAtTheirByte)
{
    // POLL with value 2 takes one byte, so PRINT starts at byte 1 and takes 1 + 16 bytes. With the
    // last of them gone, the refusal names byte 1, where the event starts, not the byte that is
    // missing.
    std::vector<uint8_t> printCut = eventBytes({ { EventKind::POLL, 2 }, { EventKind::PRINT, 0, 1, 2 } });
    printCut.pop_back();
    struct Case {
        std::vector<uint8_t> bytes;
        size_t at;
    };
    // In the first case 0x02 is a whole event and 0x80 promises a byte that never comes. In the
    // second, nine bytes carry 63 bits, so the tenth has room for bit 63 only, and 0x02 would set
    // bit 64.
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
    const std::vector<Event> events = sampleEvents();
    // Two cuts read without a refusal: right after the header, with no events, and right after the
    // first chunk, with three. Every other size must be called truncated. The loop stops short of
    // the whole file, which would give six events.
    for (size_t size = 0; size < good.size(); ++size) {
        ReadRecording read = readRecording(std::span(good).first(size));
        if (read.refusal.empty())
            EXPECT_TRUE(read.events.empty() || read.events.size() == 3) << size;
        else
            EXPECT_EQ(read.refusal.substr(0, 9), "truncated") << size;
    }
}

// Each event is one varint of its value and kind: every length a varint takes,
// at both sides of each boundary, and the largest each field can hold.
TEST(RecordingFormat, EventsAtEveryBoundaryOfTheirEncodingReadBackAsWritten)
{
    struct Case {
        uint64_t word; // value << 3 | kind
        size_t bytes;
    };
    const Case cases[] = { { 0, 1 }, { 127, 1 }, { 128, 2 }, { 16383, 2 }, { 16384, 3 },
        { (uint64_t(1) << 56) - 1, 8 }, { uint64_t(1) << 56, 9 }, { (uint64_t(1) << 63) - 1, 9 },
        { uint64_t(1) << 63, 10 }, { ~uint64_t(0), 10 } };
    std::vector<Event> events;
    for (const Case& c : cases) {
        // Splits the word the way it is packed: 127 becomes kind 7 with value 15, and 128 becomes
        // kind 0 with value 16. A varint byte carries seven bits, which is why the second of these
        // needs two bytes.
        Event event { EventKind(c.word & 7), c.word >> 3 };
        std::vector<uint8_t> bytes;
        writeEvent(bytes, event);
        // PRINT and END are followed by two marks of eight bytes each, whatever their values, so
        // these sixteen bytes come on top of the varint.
        size_t marks = (event.kind == EventKind::PRINT || event.kind == EventKind::END) ? 16 : 0;
        EXPECT_EQ(bytes.size(), c.bytes + marks) << c.word;
        events.push_back(event);
    }
    // One event has every bit of page set and palette zero, the other the reverse, so marks that
    // were swapped or cut short would show.
    events.push_back({ EventKind::END, 1, ~uint64_t(0), 0 });
    events.push_back({ EventKind::PRINT, 0, 0, ~uint64_t(0) });
    // All the events are decoded from one run of bytes, so a wrong length for any of them would
    // also spoil those after it.
    DecodedEvents decoded = decodeEvents(eventBytes(events));
    ASSERT_EQ(decoded.refusal, "");
    expectEvents(decoded.events, events);

    // Every field set below is at the largest value expected to be accepted, the other side of the
    // limits that the header test above exceeds by one.
    RecordingHeader largest = sampleHeader();
    largest.programVersion.assign(255, 'v');
    largest.dataDigest = ~uint64_t(0);
    largest.startClock = MAX_START_CLOCK;
    largest.firstStage = 255;
    largest.highscore.assign(MAX_CARRIED_FILE, 0xFF);
    largest.playerFiles.assign(MAX_CARRIED_FILES, CarriedFile { std::string(255, 'n'), {} });
    // Only the last file is filled, so it also shows that the reader kept its place through all
    // the empty files before it.
    largest.playerFiles.back().bytes.assign(MAX_CARRIED_FILE, 7);
    ReadRecording read = readRecording(encodeHeader(largest));
    ASSERT_EQ(read.refusal, "");
    EXPECT_EQ(read.header.programVersion, largest.programVersion);
    EXPECT_EQ(read.header.dataDigest, largest.dataDigest);
    EXPECT_EQ(read.header.startClock, largest.startClock);
    EXPECT_EQ(read.header.firstStage, 255);
    EXPECT_EQ(read.header.highscore, largest.highscore);
    ASSERT_EQ(read.header.playerFiles.size(), MAX_CARRIED_FILES);
    EXPECT_EQ(read.header.playerFiles.back().bytes, largest.playerFiles.back().bytes);
}

TEST(RecordingFormat, ACutRecordingNamesItsLastWholeChunk)
{
    const std::vector<uint8_t> good = sampleFile();
    // The first chunk ends and the second begins here. Any cut beyond this offset leaves the first
    // chunk whole, so this is the offset each refusal must give.
    const size_t second = headerSize() + encodeChunk(firstChunkEvents()).size();
    for (size_t size : { second + 1, second + 12, good.size() - 1 })
        EXPECT_EQ(readRecording(std::span(good).first(size)).refusal,
            "truncated at byte " + std::to_string(size) + " (its last whole chunk ends at byte "
                + std::to_string(second) + ")");
}

// A long recording is replayed from its file: the reader holds the chunk it is
// in, not the recording.
TEST(RecordingFormat, TheReaderReadsAChunkOnlyWhenItsEventsAreAskedFor)
{
    // Passes reads on to a BytesInput and adds up the bytes handed out, which shows from outside
    // how far the reader has gone.
    class Counted final : public RecordingInput
    {
    public:
        explicit Counted(std::span<const uint8_t> bytes)
            : bytes_(bytes)
        {
        }
        size_t read(std::span<uint8_t> out) override
        {
            size_t got = bytes_.read(out);
            total += got;
            return got;
        }
        BytesInput bytes_;
        size_t total = 0;
    };
    const std::vector<uint8_t> good = sampleFile();
    Counted input(good);
    RecordingReader reader(input);
    // Constructing the reader takes in the header and not one byte of the first chunk.
    EXPECT_EQ(input.total, headerSize());
    Event event;
    const size_t firstChunkEnd = headerSize() + encodeChunk(firstChunkEvents()).size();
    // The first call reads the whole chunk and the next two are served from it, so the total is
    // the same after all three.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(reader.next(event));
        EXPECT_EQ(input.total, firstChunkEnd) << i;
    }
    // The fourth event lies in the second chunk, so this call reads that chunk, which brings the
    // total to the end of the file.
    ASSERT_TRUE(reader.next(event));
    EXPECT_EQ(event.kind, EventKind::FRAMES);
    EXPECT_EQ(input.total, good.size());
}
