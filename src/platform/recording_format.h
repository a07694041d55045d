#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A recording: a header (what the run started from) in one checksummed block,
// then checksummed chunks of events, appended as the game runs so that a crash
// leaves a usable prefix.

constexpr std::array<uint8_t, 8> RECORDING_MAGIC { 'N', 'I', 'B', 'L', 'O', 'R', 'E', 'C' };
constexpr uint16_t RECORDING_FORMAT = 1;
// A fingerprint of the shown picture every this many frames.
constexpr int64_t FINGERPRINT_FRAMES = 60;
// Limits on what a header may carry; larger player files are not carried.
constexpr size_t MAX_CARRIED_FILE = 64 * 1024;
constexpr size_t MAX_CARRIED_FILES = 64;
constexpr size_t MAX_CHUNK = 1u << 20;

struct CarriedFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

struct RecordingHeader {
    std::string programVersion;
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

struct ReadRecording {
    RecordingHeader header;
    std::vector<uint8_t> events; // the whole chunks' events, joined
    std::string refusal; // why it cannot be replayed; empty when it can
};

// Never reads outside `bytes`, whatever they hold.
ReadRecording readRecording(std::span<const uint8_t> bytes);

// One answer or mark in the event stream.
enum class EventKind : uint8_t { RUN, POLL, CLOCK, FRAMES, PRINT, END, CLICK, LETTER };

struct Event {
    EventKind kind = EventKind::END;
    // RUN, FRAMES: a count; POLL: key and answer; CLOCK: the step's change;
    // END: the frames shown; CLICK: 0 for none, else 1 + y * 320 + x; LETTER: the
    // letter typed, 0 for none.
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
