// The recording reader, on the bytes as they come and behind a header whose
// checksum holds, given its input whole and a few bytes a read.
#include <algorithm>

#include "fuzz_input.h"
#include "platform/digest.h"
#include "platform/recording_format.h"

namespace
{

// Reads at most `step` bytes at a time, as a pipe or a slow disk may.
class Trickle final : public RecordingInput
{
public:
    Trickle(std::span<const uint8_t> bytes, size_t step)
        : bytes_(bytes)
        , step_(step)
    {
    }
    size_t read(std::span<uint8_t> out) override
    {
        return bytes_.read(out.first(std::min(out.size(), step_)));
    }

private:
    BytesInput bytes_;
    size_t step_;
};

void checkRead(std::span<const uint8_t> bytes)
{
    ReadRecording read = readRecording(bytes);
    fuzz::require(read.events.size() <= bytes.size(), "no more events than bytes");
    for (const CarriedFile& file : read.header.playerFiles)
        fuzz::require(
            carriableName(file.name) && file.bytes.size() <= MAX_CARRIED_FILE, "carried files are safe");
    Trickle trickle(bytes, 1 + bytes.size() % 7);
    RecordingReader reader(trickle);
    size_t count = 0;
    for (Event event; reader.next(event); ++count)
        fuzz::require(count < read.events.size() && event.value == read.events[count].value
                && event.kind == read.events[count].kind,
            "the same events however the bytes arrive");
    fuzz::require(count == read.events.size() && reader.refusal() == read.refusal, "the same end");
}

} // namespace

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> bytes(data, size);
    checkRead(bytes);
    // The first byte says how much of the rest is the header's block.
    size_t body = size > 0 ? std::min<size_t>(size - 1, size_t(data[0]) * 4) : 0;
    std::vector<uint8_t> framed(RECORDING_MAGIC.begin(), RECORDING_MAGIC.end());
    uint64_t digest = digest64(bytes.subspan(size > 0 ? 1 : 0, body));
    auto put = [&framed](uint64_t v, size_t width) {
        for (size_t k = 0; k < width; ++k)
            framed.push_back(uint8_t(v >> (8 * k)));
    };
    // Either format the reader takes, the older one without the rules version.
    put(size % 2 == 0 ? RECORDING_FORMAT : OLDEST_RECORDING_FORMAT, 2);
    put(body, 4);
    put(digest, 8);
    if (size > 0)
        framed.insert(framed.end(), data + 1, data + size);
    checkRead(framed);
    fuzz::require(decodeEvents(bytes).events.size() <= size, "no more events than bytes");
    return 0;
}
