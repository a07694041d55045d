/*
 * Decodes a whole Ogg Vorbis file into 16-bit samples, which can then be scaled to floats.
 */
#include "support/decoded_music.h"

#include <algorithm>
#include <cstdio>
#include <vorbis/vorbisfile.h>

std::vector<float> Decoded::samples() const
{
    std::vector<float> out(pcm.size());
    // Dividing by 32768 keeps the range within -1 to just under 1: 16384 gives 0.5.
    std::transform(pcm.begin(), pcm.end(), out.begin(), [](int16_t s) { return float(s / 32768.0); });
    return out;
}

Decoded decodeOgg(const std::string& path)
{
    Decoded out;
    FILE* file = std::fopen(path.c_str(), "rb");
    OggVorbis_File vorbis;
    if (!file || ov_open(file, &vorbis, nullptr, 0) != 0) {
        // A failed ov_open leaves the file with the caller, so it is closed here.
        if (file)
            std::fclose(file);
        return out;
    }
    vorbis_info* info = ov_info(&vorbis, -1);
    out.rate = int(info->rate);
    out.channels = info->channels;
    char buffer[8192];
    int section = 0;
    long got = 0;
    // The arguments ask for little-endian, two-byte, signed samples, so bytes 0x34 0x12 join to
    // 0x1234.
    while ((got = ov_read(&vorbis, buffer, sizeof buffer, 0, 2, 1, &section)) > 0)
        for (long k = 0; k + 1 < got; k += 2)
            out.pcm.push_back(int16_t(uint8_t(buffer[k]) | uint8_t(buffer[k + 1]) << 8));
    ov_clear(&vorbis); // closes the file
    return out;
}
