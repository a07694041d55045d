#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/run_limits.h"

// A recording: a header (what the run started from) in one checksummed block,
// then checksummed chunks of events, appended as the game runs so that a crash
// leaves a usable prefix.

constexpr std::array<uint8_t, 8> RECORDING_MAGIC { 'N', 'I', 'B', 'L', 'O', 'R', 'E', 'C' };
// Format 2 added the rules version and the hint; a format 1 header reads as
// rules version 1 without the hint.
constexpr uint16_t RECORDING_FORMAT = 2;
constexpr uint16_t OLDEST_RECORDING_FORMAT = 1;
// A fingerprint of the shown picture every this many frames.
constexpr int64_t FINGERPRINT_FRAMES = 60;
// Limits on what a header may carry; larger player files are not carried.
constexpr size_t MAX_CARRIED_FILE = 64 * 1024;
constexpr size_t MAX_CARRIED_FILES = 64;
constexpr size_t MAX_CHUNK = 1u << 20;
// The largest header block the limits above allow.
constexpr size_t MAX_HEADER_BLOCK = 256 + 2 + 1 + 8 + 8 + 1 + 1 + 4 + MAX_CARRIED_FILE + 2
    + MAX_CARRIED_FILES * (256 + 4 + MAX_CARRIED_FILE);

struct CarriedFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

struct RecordingHeader {
    std::string programVersion;
    // The rules of play it was made under (RULES_VERSION), which a replay must share.
    uint16_t rulesVersion = 1;
    // The menu showed its first-run hint, which a replay cannot tell from its folders.
    bool setupHint = false;
    // Made on the page: the hint in the page's words, and the name grid's pointer
    // help on before niblo.ini was read, as on a touch screen.
    bool pageHint = false;
    bool gridPointer = false;
    uint64_t dataDigest = 0;
    double startClock = 0;
    int32_t firstStage = 1;
    bool hasHighscore = false;
    std::vector<uint8_t> highscore;
    std::vector<CarriedFile> playerFiles;
};

// A name that is safe to create inside a folder: no separators, not "." or "..".
bool carriableName(const std::string& name);

std::vector<uint8_t> encodeHeader(const RecordingHeader& header);
std::vector<uint8_t> encodeChunk(std::span<const uint8_t> events);

// One answer or mark in the event stream.
enum class EventKind : uint8_t { RUN, POLL, CLOCK, FRAMES, PRINT, END, CLICK, TYPED };

constexpr uint64_t TYPED_INPUT = 256;

struct Event {
    EventKind kind = EventKind::END;
    // RUN, FRAMES: a count; POLL: key and answer; CLOCK: the step's change;
    // END: the frames shown; CLICK: 0 for none, else 1 + y * 320 + x; TYPED: the
    // letter typed (1..127), or TYPED_INPUT + an input pressed to give a game key;
    // 0 for none.
    uint64_t value = 0;
    // PRINT, END: the fingerprints of the shown page and its colours.
    uint64_t page = 0;
    uint64_t palette = 0;
};

void writeEvent(std::vector<uint8_t>& out, const Event& event);

struct DecodedEvents {
    std::vector<Event> events;
    std::string refusal;
};

// The events in order, or the refusal naming the first one that is not whole.
DecodedEvents decodeEvents(std::span<const uint8_t> bytes);

// A recording's bytes read forward from wherever they are.
class RecordingInput
{
public:
    virtual ~RecordingInput() = default;
    // Up to out.size() bytes; fewer only where the recording ends.
    virtual size_t read(std::span<uint8_t> out) = 0;
};

class BytesInput final : public RecordingInput
{
public:
    explicit BytesInput(std::span<const uint8_t> bytes)
        : bytes_(bytes)
    {
    }
    size_t read(std::span<uint8_t> out) override;

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// Reads a recording a chunk at a time, so that what it holds is one chunk
// whatever the recording's size, and never reads outside what it was given.
class RecordingReader
{
public:
    // Reads and checks the header at once.
    explicit RecordingReader(RecordingInput& input);
    // Empty when the header could not be read.
    const RecordingHeader& header() const { return header_; }
    // Why the recording cannot be replayed, as far as it has been read; empty while it can.
    const std::string& refusal() const { return refusal_; }
    // The next event; false at the recording's end or its first damage, which
    // refusal() then names.
    bool next(Event& event);

private:
    void readHeader();
    bool readChunk();
    size_t take(std::span<uint8_t> out);

    RecordingInput& input_;
    RecordingHeader header_;
    std::string refusal_;
    size_t fileAt_ = 0; // bytes read from the input
    std::vector<uint8_t> events_; // the events of the chunks read, from the first not taken
    size_t eventsAt_ = 0; // where events_ starts in the chunks' events joined
    size_t next_ = 0; // the next event within events_
    bool chunksEnded_ = false;
};

struct ReadRecording {
    RecordingHeader header;
    std::vector<Event> events;
    std::string refusal; // why it cannot be replayed; empty when it can
};

// A whole recording in memory, for tools and tests; a replay reads it with a RecordingReader.
ReadRecording readRecording(std::span<const uint8_t> bytes);
