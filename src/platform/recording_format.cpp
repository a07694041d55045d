// The recording's bytes: header, chunks and events, written and read back.
#include "platform/recording_format.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/digest.h"

namespace
{

// std::bit_cast, which the browser build's library lacks.
uint64_t bitsOfDouble(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double doubleOfBits(uint64_t bits)
{
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Before the header's block: magic, format, block length, block digest.
constexpr size_t HEADER_PREFIX = 8 + 2 + 4 + 8;
constexpr int KIND_BITS = 3;
constexpr uint64_t LAST_KIND = uint64_t(EventKind::LETTER);

void putU16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void putU32(std::vector<uint8_t>& out, uint32_t v)
{
    putU16(out, uint16_t(v));
    putU16(out, uint16_t(v >> 16));
}

void putU64(std::vector<uint8_t>& out, uint64_t v)
{
    putU32(out, uint32_t(v));
    putU32(out, uint32_t(v >> 32));
}

void putBytes(std::vector<uint8_t>& out, std::span<const uint8_t> bytes)
{
    putU32(out, uint32_t(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void putVarint(std::vector<uint8_t>& out, uint64_t v)
{
    while (v >= 0x80) {
        out.push_back(uint8_t(v | 0x80));
        v >>= 7;
    }
    out.push_back(uint8_t(v));
}

// Reads forward through bytes; any read past the end fails and stays failed.
class Cursor
{
public:
    explicit Cursor(std::span<const uint8_t> bytes)
        : bytes_(bytes)
    {
    }
    bool ok() const { return ok_; }
    size_t at() const { return at_; }
    bool atEnd() const { return at_ == bytes_.size(); }
    uint64_t number(size_t width)
    {
        if (!has(width))
            return 0;
        uint64_t v = 0;
        for (size_t i = 0; i < width; ++i)
            v |= uint64_t(bytes_[at_ + i]) << (8 * i);
        at_ += width;
        return v;
    }
    std::span<const uint8_t> take(size_t count)
    {
        if (!has(count))
            return {};
        std::span<const uint8_t> part = bytes_.subspan(at_, count);
        at_ += count;
        return part;
    }
    std::optional<uint64_t> varint()
    {
        uint64_t v = 0;
        for (int shift = 0; shift < 64 && has(1); shift += 7) {
            uint8_t b = bytes_[at_++];
            v |= uint64_t(b & 0x7F) << shift;
            if ((b & 0x80) == 0)
                return (shift == 63 && b > 1) ? std::nullopt : std::optional(v);
        }
        ok_ = false;
        return std::nullopt;
    }

private:
    bool has(size_t count)
    {
        ok_ = ok_ && count <= bytes_.size() - at_;
        return ok_;
    }
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

std::vector<uint8_t> headerBody(const RecordingHeader& header)
{
    std::vector<uint8_t> body;
    std::string_view version = header.programVersion;
    body.push_back(uint8_t(std::min<size_t>(version.size(), 255)));
    body.insert(body.end(), version.begin(), version.begin() + body.back());
    putU64(body, header.dataDigest);
    putU64(body, bitsOfDouble(header.startClock));
    body.push_back(uint8_t(header.firstStage));
    body.push_back(header.hasHighscore ? 1 : 0);
    putBytes(body, header.highscore);
    putU16(body, uint16_t(header.playerFiles.size()));
    for (const CarriedFile& file : header.playerFiles) {
        body.push_back(uint8_t(file.name.size()));
        body.insert(body.end(), file.name.begin(), file.name.end());
        putBytes(body, file.bytes);
    }
    return body;
}

std::optional<std::vector<uint8_t>> carriedBytes(Cursor& in)
{
    size_t size = size_t(in.number(4));
    if (size > MAX_CARRIED_FILE)
        return std::nullopt;
    std::span<const uint8_t> bytes = in.take(size);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The header's block, already checked against its digest; false when its
// fields do not fit it.
bool parseHeaderBody(std::span<const uint8_t> body, RecordingHeader& header)
{
    Cursor in(body);
    std::span<const uint8_t> version = in.take(size_t(in.number(1)));
    header.programVersion.assign(version.begin(), version.end());
    header.dataDigest = in.number(8);
    header.startClock = doubleOfBits(in.number(8));
    header.firstStage = int32_t(in.number(1));
    uint64_t highscoreFlag = in.number(1);
    header.hasHighscore = highscoreFlag == 1;
    std::optional<std::vector<uint8_t>> highscore = carriedBytes(in);
    if (!highscore || highscoreFlag > 1)
        return false;
    header.highscore = *highscore;
    size_t count = size_t(in.number(2));
    if (count > MAX_CARRIED_FILES)
        return false;
    for (size_t i = 0; i < count && in.ok(); ++i) {
        std::span<const uint8_t> name = in.take(size_t(in.number(1)));
        CarriedFile file { std::string(name.begin(), name.end()), {} };
        std::optional<std::vector<uint8_t>> bytes = carriedBytes(in);
        if (!bytes || !carriableName(file.name))
            return false;
        file.bytes = *bytes;
        header.playerFiles.push_back(std::move(file));
    }
    return in.ok() && in.atEnd();
}

std::string atByte(const char* what, size_t at)
{
    return std::string(what) + " at byte " + std::to_string(at);
}

// The whole chunks after the header, joined; a refusal for a cut or damaged one.
void readChunks(Cursor& in, size_t fileSize, ReadRecording& read)
{
    while (!in.atEnd()) {
        size_t start = in.at();
        uint64_t length = in.number(4);
        uint64_t digest = in.number(8);
        std::span<const uint8_t> events = in.take(size_t(length));
        if (!in.ok()) {
            read.refusal = atByte("truncated", fileSize) + " (its last whole chunk ends at byte "
                + std::to_string(start) + ")";
            return;
        }
        if (length == 0 || length > MAX_CHUNK || digest64(events) != digest) {
            read.refusal = atByte("corrupt record", start);
            return;
        }
        read.events.insert(read.events.end(), events.begin(), events.end());
    }
}

} // namespace

bool carriableName(const std::string& name)
{
    if (name.empty() || name.size() > 255 || name == "." || name == "..")
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return c != '/' && uint8_t(c) >= ' '; });
}

std::vector<uint8_t> encodeHeader(const RecordingHeader& header)
{
    std::vector<uint8_t> body = headerBody(header);
    std::vector<uint8_t> out(RECORDING_MAGIC.begin(), RECORDING_MAGIC.end());
    putU16(out, RECORDING_FORMAT);
    putU32(out, uint32_t(body.size()));
    putU64(out, digest64(body));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<uint8_t> encodeChunk(std::span<const uint8_t> events)
{
    std::vector<uint8_t> out;
    putU32(out, uint32_t(events.size()));
    putU64(out, digest64(events));
    out.insert(out.end(), events.begin(), events.end());
    return out;
}

ReadRecording readRecording(std::span<const uint8_t> bytes)
{
    ReadRecording read;
    Cursor in(bytes);
    std::span<const uint8_t> magic = in.take(RECORDING_MAGIC.size());
    if (!in.ok() || !std::equal(magic.begin(), magic.end(), RECORDING_MAGIC.begin())) {
        read.refusal = in.ok() ? "not a recording (bad magic)" : atByte("truncated", bytes.size());
        return read;
    }
    uint64_t format = in.number(2);
    uint64_t length = in.number(4);
    uint64_t digest = in.number(8);
    std::span<const uint8_t> body = in.take(size_t(length));
    if (!in.ok()) {
        read.refusal = atByte("truncated", bytes.size()) + " (in the header)";
        return read;
    }
    if (format != RECORDING_FORMAT) {
        read.refusal = "recording format " + std::to_string(format) + ", this program reads format "
            + std::to_string(RECORDING_FORMAT);
        return read;
    }
    if (digest64(body) != digest || !parseHeaderBody(body, read.header)) {
        read.refusal = atByte("corrupt header", HEADER_PREFIX);
        read.header = {};
        return read;
    }
    readChunks(in, bytes.size(), read);
    return read;
}

void writeEvent(std::vector<uint8_t>& out, const Event& event)
{
    putVarint(out, event.value << KIND_BITS | uint64_t(event.kind));
    if (event.kind == EventKind::PRINT || event.kind == EventKind::END) {
        putU64(out, event.page);
        putU64(out, event.palette);
    }
}

DecodedEvents decodeEvents(std::span<const uint8_t> bytes)
{
    DecodedEvents decoded;
    Cursor in(bytes);
    while (!in.atEnd()) {
        size_t start = in.at();
        std::optional<uint64_t> word = in.varint();
        Event event;
        if (word) {
            event.kind = EventKind(*word & ((1u << KIND_BITS) - 1));
            event.value = *word >> KIND_BITS;
        }
        if (event.kind == EventKind::PRINT || event.kind == EventKind::END) {
            event.page = in.number(8);
            event.palette = in.number(8);
        }
        if (!word || !in.ok() || (*word & 7) > LAST_KIND) {
            decoded.refusal = atByte("corrupt record", start) + " of the events";
            return decoded;
        }
        decoded.events.push_back(event);
    }
    return decoded;
}
