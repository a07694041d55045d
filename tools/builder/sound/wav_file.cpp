// The RIFF WAVE container of the effects, written and read back.
#include "wav_file.h"

#include <string_view>

#include "platform/binary_io.h"

namespace
{

// Turns 16-bit samples into the bytes of a WAV file and parses such bytes back into samples, rate
// and channel count. The writer puts down one fixed header and then the samples. The reader walks
// the chunks and steps over those it does not know, but the format chunk has to come before the
// data chunk, and it stops at the first data chunk.
constexpr uint16_t PCM = 1;
constexpr uint32_t FMT_SIZE = 16;

void tag(ByteWriter& out, std::string_view four)
{
    for (char c : four)
        out.u8(uint8_t(c));
}

bool tagAt(const ByteReader& in, size_t at, std::string_view four)
{
    for (size_t i = 0; i < four.size(); ++i)
        if (in.u8(at + i) != uint8_t(four[i]))
            return false;
    return true;
}

} // namespace

std::vector<uint8_t> encodeWav(std::span<const int16_t> samples, int rate, int channels)
{
    uint32_t dataSize = uint32_t(samples.size() * 2);
    ByteWriter out;
    tag(out, "RIFF");
    // The size counts what follows its own field, so the first 8 bytes are left out: two samples
    // give 40 in a file of 48 bytes.
    out.u32(4 + 8 + FMT_SIZE + 8 + dataSize);
    tag(out, "WAVE");
    tag(out, "fmt ");
    out.u32(FMT_SIZE);
    out.u16(PCM);
    out.u16(uint16_t(channels));
    out.u32(uint32_t(rate));
    out.u32(uint32_t(rate * channels * 2));
    out.u16(uint16_t(channels * 2));
    out.u16(16);
    tag(out, "data");
    out.u32(dataSize);
    for (int16_t s : samples)
        out.u16(uint16_t(s));
    return out.data();
}

std::optional<WavSound> readWav(std::span<const uint8_t> bytes)
{
    ByteReader in(bytes);
    if (bytes.size() < 12 || !tagAt(in, 0, "RIFF") || !tagAt(in, 8, "WAVE"))
        return std::nullopt;
    WavSound sound;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        size_t size = in.u32(at + 4);
        size_t body = at + 8;
        // The loop condition keeps body within the input, so this subtraction cannot wrap, as
        // adding a huge size to body could.
        if (size > bytes.size() - body)
            return std::nullopt;
        if (tagAt(in, at, "fmt ")) {
            if (size < FMT_SIZE || in.u16(body) != PCM || in.u16(body + 14) != 16)
                return std::nullopt;
            sound.channels = in.u16(body + 2);
            sound.rate = int(in.u32(body + 4));
            haveFormat = sound.channels > 0 && sound.rate > 0;
        } else if (tagAt(in, at, "data")) {
            // Data must be whole frames: stereo takes multiples of 4 bytes, so 6 is refused.
            // Testing haveFormat first also keeps a zero channel count out of the division.
            if (!haveFormat || size % (2 * size_t(sound.channels)) != 0)
                return std::nullopt;
            sound.samples.resize(size / 2);
            for (size_t i = 0; i < sound.samples.size(); ++i)
                sound.samples[i] = int16_t(in.u16(body + 2 * i));
            return sound;
        }
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    return std::nullopt;
}
