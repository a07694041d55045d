// The recording's bytes: header, chunks and events, written and read back.
#include "platform/recording_format.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/binary_io.h"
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
// The eight kinds, 0 to 7, fill the three bits exactly; a ninth would need a wider field and so a
// new format.
constexpr uint64_t LAST_KIND = uint64_t(EventKind::TYPED);

void putBytes(ByteWriter& out, std::span<const uint8_t> bytes)
{
    out.u32(uint32_t(bytes.size()));
    out.bytes(bytes);
}

// Seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes 0xAC,
// 0x02.
void putVarint(ByteWriter& out, uint64_t v)
{
    while (v >= 0x80) {
        out.u8(uint8_t(v | 0x80));
        v >>= 7;
    }
    out.u8(uint8_t(v));
}

// A varint of at most ten bytes whose value fits 64 bits; none when it is cut
// short or too long.
std::optional<uint64_t> takeVarint(ByteCursor& in)
{
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        uint8_t b = in.u8();
        if (!in.ok())
            return std::nullopt;
        v |= uint64_t(b & 0x7F) << shift;
        // The tenth byte starts at bit 63 and has room for one bit, so a value above 1 there would
        // not fit.
        if ((b & 0x80) == 0)
            return (shift == 63 && b > 1) ? std::nullopt : std::optional(v);
    }
    return std::nullopt;
}

// A name of at most 255 bytes, after its length.
void putName(ByteWriter& out, std::string_view name)
{
    // The length is written as one byte, so a longer name is cut to what it can count.
    name = name.substr(0, 255);
    out.u8(uint8_t(name.size()));
    out.bytes(std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
}

// How the run started, one bit each: the first-run hint shown, in the page's
// words, the name grid's pointer help on before niblo.ini.
constexpr uint8_t START_HINT = 1, START_PAGE_HINT = 2, START_GRID_POINTER = 4;
constexpr uint8_t START_FLAGS = START_HINT | START_PAGE_HINT | START_GRID_POINTER;

// The fields and their order are those parseHeaderBody takes back; the two must change together,
// and with them the format number.
std::vector<uint8_t> headerBody(const RecordingHeader& header)
{
    ByteWriter body;
    putName(body, header.programVersion);
    body.u16(header.rulesVersion);
    body.u8(uint8_t((header.setupHint ? START_HINT : 0) | (header.pageHint ? START_PAGE_HINT : 0)
        | (header.gridPointer ? START_GRID_POINTER : 0)));
    body.u64(header.dataDigest);
    body.u64(bitsOfDouble(header.startClock));
    body.u8(uint8_t(header.firstStage));
    body.u8(header.hasHighscore ? 1 : 0);
    putBytes(body, header.highscore);
    body.u16(uint16_t(header.playerFiles.size()));
    for (const CarriedFile& file : header.playerFiles) {
        putName(body, file.name);
        putBytes(body, file.bytes);
    }
    return body.data();
}

std::optional<std::vector<uint8_t>> carriedBytes(ByteCursor& in)
{
    size_t size = size_t(in.u32());
    // Refused before anything is copied, so a damaged length cannot ask for a huge buffer.
    if (size > MAX_CARRIED_FILE)
        return std::nullopt;
    std::span<const uint8_t> bytes = in.take(size);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The header's block, already checked against its digest; false when its
// fields do not fit it.
bool parseHeaderBody(std::span<const uint8_t> body, uint16_t format, RecordingHeader& header)
{
    ByteCursor in(body);
    std::span<const uint8_t> version = in.take(in.u8());
    header.programVersion.assign(version.begin(), version.end());
    // Format 1 has neither this field nor the flags. Nothing may be taken from the cursor for
    // them, or every later field would be read from the wrong place.
    header.rulesVersion = format >= 2 ? in.u16() : 1;
    uint8_t startFlags = format >= 2 ? in.u8() : 0;
    header.setupHint = (startFlags & START_HINT) != 0;
    header.pageHint = (startFlags & START_PAGE_HINT) != 0;
    header.gridPointer = (startFlags & START_GRID_POINTER) != 0;
    header.dataDigest = in.u64();
    header.startClock = doubleOfBits(in.u64());
    header.firstStage = int32_t(in.u8());
    uint8_t highscoreFlag = in.u8();
    header.hasHighscore = highscoreFlag == 1;
    std::optional<std::vector<uint8_t>> highscore = carriedBytes(in);
    // Values that headerBody cannot write, a highscore flag above 1 or an unknown start bit, mean
    // damage.
    if (!highscore || highscoreFlag > 1 || startFlags > START_FLAGS)
        return false;
    header.highscore = *highscore;
    size_t count = in.u16();
    if (count > MAX_CARRIED_FILES)
        return false;
    for (size_t i = 0; i < count && in.ok(); ++i) {
        std::span<const uint8_t> name = in.take(in.u8());
        CarriedFile file { std::string(name.begin(), name.end()), {} };
        std::optional<std::vector<uint8_t>> bytes = carriedBytes(in);
        // ReplayFolders joins this name to a folder's path, so one with a separator, or "..", is
        // refused here.
        if (!bytes || !carriableName(file.name))
            return false;
        file.bytes = *bytes;
        header.playerFiles.push_back(std::move(file));
    }
    // The fields must use up the block exactly; bytes left over are refused just as missing ones
    // are.
    return in.ok() && in.atEnd();
}

std::string atByte(const char* what, size_t at)
{
    return std::string(what) + " at byte " + std::to_string(at);
}

// How reading one event went: whole, cut short by the end of the bytes, or damaged.
enum class EventRead { WHOLE, SHORT, DAMAGED };

EventRead readEvent(ByteCursor& in, Event& event)
{
    std::optional<uint64_t> word = takeVarint(in);
    // takeVarint gives nothing in two cases, and the cursor tells them apart: still good, the
    // number was too long; otherwise the bytes ran out, which another chunk may mend.
    if (!word)
        return in.ok() ? EventRead::DAMAGED : EventRead::SHORT;
    if ((*word & ((1u << KIND_BITS) - 1)) > LAST_KIND)
        return EventRead::DAMAGED;
    event = Event {};
    event.kind = EventKind(*word & ((1u << KIND_BITS) - 1));
    event.value = *word >> KIND_BITS;
    if (event.kind == EventKind::PRINT || event.kind == EventKind::END) {
        event.page = in.u64();
        event.palette = in.u64();
    }
    return in.ok() ? EventRead::WHOLE : EventRead::SHORT;
}

std::string eventDamage(size_t at)
{
    return atByte("corrupt record", at) + " of the events";
}

} // namespace

bool carriableName(const std::string& name)
{
    if (name.empty() || name.size() > 255 || name == "." || name == "..")
        return false;
    // The cast makes bytes above 127 count as large, not negative, so accented names pass while
    // control characters do not.
    return std::all_of(name.begin(), name.end(), [](char c) { return c != '/' && uint8_t(c) >= ' '; });
}

std::vector<uint8_t> encodeHeader(const RecordingHeader& header)
{
    std::vector<uint8_t> body = headerBody(header);
    ByteWriter out;
    out.bytes(RECORDING_MAGIC);
    out.u16(RECORDING_FORMAT);
    out.u32(uint32_t(body.size()));
    out.u64(digest64(body));
    out.bytes(body);
    return out.data();
}

// The events must number from 1 to MAX_CHUNK bytes: readChunk refuses a chunk that is empty or
// larger.
std::vector<uint8_t> encodeChunk(std::span<const uint8_t> events)
{
    ByteWriter out;
    out.u32(uint32_t(events.size()));
    out.u64(digest64(events));
    out.bytes(events);
    return out.data();
}

void writeEvent(std::vector<uint8_t>& out, const Event& event)
{
    ByteWriter bytes;
    // The kind takes the low three bits: a CLOCK of 5 is 5 * 8 + 2 = 42. The value must fit in the
    // 61 bits above, or its top is lost.
    putVarint(bytes, event.value << KIND_BITS | uint64_t(event.kind));
    if (event.kind == EventKind::PRINT || event.kind == EventKind::END) {
        bytes.u64(event.page);
        bytes.u64(event.palette);
    }
    out.insert(out.end(), bytes.data().begin(), bytes.data().end());
}

DecodedEvents decodeEvents(std::span<const uint8_t> bytes)
{
    DecodedEvents decoded;
    ByteCursor in(bytes);
    while (!in.atEnd()) {
        size_t start = in.at();
        Event event;
        // No more bytes can follow here, so an event cut short is refused like a damaged one.
        if (readEvent(in, event) != EventRead::WHOLE) {
            decoded.refusal = eventDamage(start);
            return decoded;
        }
        decoded.events.push_back(event);
    }
    return decoded;
}

size_t BytesInput::read(std::span<uint8_t> out)
{
    size_t count = std::min(out.size(), bytes_.size() - at_);
    std::copy_n(bytes_.begin() + std::ptrdiff_t(at_), count, out.begin());
    at_ += count;
    return count;
}

RecordingReader::RecordingReader(RecordingInput& input)
    : input_(input)
{
    readHeader();
}

size_t RecordingReader::take(std::span<uint8_t> out)
{
    // An input may give fewer bytes than asked for before its end, as a file read can; only a read
    // of 0 ends the loop.
    size_t got = 0;
    while (got < out.size()) {
        size_t now = input_.read(out.subspan(got));
        if (now == 0)
            break;
        got += now;
    }
    fileAt_ += got;
    return got;
}

void RecordingReader::readHeader()
{
    std::array<uint8_t, HEADER_PREFIX> prefix {};
    size_t got = take(prefix);
    if (got < RECORDING_MAGIC.size()
        || !std::equal(RECORDING_MAGIC.begin(), RECORDING_MAGIC.end(), prefix.begin())) {
        refusal_
            = got < RECORDING_MAGIC.size() ? atByte("truncated", fileAt_) : "not a recording (bad magic)";
        return;
    }
    ByteCursor in(std::span<const uint8_t>(prefix).subspan(RECORDING_MAGIC.size()));
    uint16_t format = in.u16();
    uint32_t length = in.u32();
    uint64_t digest = in.u64();
    // A length over the limit gets no buffer and no read; it is refused below, once the format has
    // been judged.
    std::vector<uint8_t> body(length <= MAX_HEADER_BLOCK ? length : 0);
    if (got < prefix.size() || (length <= MAX_HEADER_BLOCK && take(body) < body.size())) {
        refusal_ = atByte("truncated", fileAt_) + " (in the header)";
        return;
    }
    // Judged before the digest and the fields, so that a recording of another format is reported
    // as that and not as corrupt.
    if (format < OLDEST_RECORDING_FORMAT || format > RECORDING_FORMAT) {
        refusal_ = "recording format " + std::to_string(format) + ", this program reads formats "
            + std::to_string(OLDEST_RECORDING_FORMAT) + " to " + std::to_string(RECORDING_FORMAT);
        return;
    }
    if (length > MAX_HEADER_BLOCK || digest64(body) != digest || !parseHeaderBody(body, format, header_)) {
        refusal_ = atByte("corrupt header", HEADER_PREFIX);
        // parseHeaderBody may have filled some fields before it failed; header() must not show
        // them.
        header_ = {};
    }
}

// The next chunk's events after the ones not yet taken; false at the end of
// the chunks or at a cut or damaged one.
bool RecordingReader::readChunk()
{
    size_t start = fileAt_;
    std::array<uint8_t, 12> prefix {};
    size_t got = take(prefix);
    // Nothing at all where a chunk would start is the ordinary end, so no refusal is set.
    if (got == 0)
        return false;
    ByteCursor in(prefix);
    uint32_t length = in.u32();
    uint64_t digest = in.u64();
    // Only a whole prefix has a length to judge; a cut one is reported as truncated below.
    if (got == prefix.size() && (length == 0 || length > MAX_CHUNK)) {
        refusal_ = atByte("corrupt record", start);
        return false;
    }
    // Drops the events already taken and keeps the rest, perhaps the first part of an event that
    // ends in the new chunk. eventsAt_ grows by what next_ loses, so their sum still names the
    // same byte.
    events_.erase(events_.begin(), events_.begin() + std::ptrdiff_t(next_));
    eventsAt_ += next_;
    next_ = 0;
    size_t kept = events_.size();
    events_.resize(kept + (got == prefix.size() ? length : 0));
    // Taken after the resize, which may move the bytes.
    std::span<uint8_t> chunk = std::span(events_).subspan(kept);
    if (got < prefix.size() || take(chunk) < chunk.size()) {
        refusal_ = atByte("truncated", fileAt_) + " (its last whole chunk ends at byte "
            + std::to_string(start) + ")";
        return false;
    }
    if (digest64(chunk) != digest) {
        refusal_ = atByte("corrupt record", start);
        return false;
    }
    return true;
}

// Tries to read an event from the bytes held, and fetches another chunk when there are none or the
// event is cut short. Once a refusal is set, every later call returns false.
bool RecordingReader::next(Event& event)
{
    while (refusal_.empty()) {
        ByteCursor in(std::span<const uint8_t>(events_).subspan(next_));
        if (!in.atEnd()) {
            EventRead read = readEvent(in, event);
            if (read == EventRead::WHOLE) {
                // Moves on only past a whole event, so one cut short is read again from its first
                // byte when more has arrived.
                next_ += in.at();
                return true;
            }
            // An event may run over from one chunk into the next, so being short is damage only
            // when no chunk is left.
            if (read == EventRead::DAMAGED || chunksEnded_) {
                refusal_ = eventDamage(eventsAt_ + next_);
                return false;
            }
        } else if (chunksEnded_) {
            return false;
        }
        // After an ordinary end the loop goes round once more, so that leftover bytes are judged;
        // after a refusal its condition ends it.
        chunksEnded_ = !readChunk();
    }
    return false;
}

ReadRecording readRecording(std::span<const uint8_t> bytes)
{
    BytesInput input(bytes);
    RecordingReader reader(input);
    ReadRecording read;
    read.header = reader.header();
    Event event;
    while (reader.next(event))
        read.events.push_back(event);
    // Asked for after the loop, since next() sets it on the way. The events before the damage are
    // kept.
    read.refusal = reader.refusal();
    return read;
}
