// Ogg Vorbis through libvorbisenc and libogg, in the shape of their own example.
#include "ogg_file.h"

#include <algorithm>
#include <vorbis/vorbisenc.h>

#include "palette_source.h"

namespace
{

constexpr int STREAM_SERIAL = 0x4E49424C; // "NIBL": fixed, for identical bytes
constexpr size_t BLOCK_FRAMES = 1024;

void append(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Everything libvorbis and libogg hold for one stream, released in one place.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool started = false;

    Encoder() { vorbis_info_init(&info); }
    ~Encoder()
    {
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
            vorbis_comment_clear(&comment);
        }
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Hands every finished block to the stream and its full pages to `out`.
    void drain(std::vector<uint8_t>& out)
    {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    append(out, page);
            }
        }
    }
};

} // namespace

std::vector<uint8_t> encodeOggVorbis(std::span<const float> interleaved, int channels, int rate,
    float quality, double topKhz, const std::string& title)
{
    Encoder e;
    // The encoder would spend bits up to its own cut-off, above the sound's band.
    if (vorbis_encode_setup_vbr(&e.info, channels, rate, quality) != 0
        || vorbis_encode_ctl(&e.info, OV_ECTL_LOWPASS_SET, &topKhz) != 0
        || vorbis_encode_setup_init(&e.info) != 0)
        throw BuildError { title + ": the Vorbis encoder refuses these settings" };
    vorbis_comment_init(&e.comment);
    vorbis_comment_add_tag(&e.comment, "TITLE", title.c_str());
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, STREAM_SERIAL);
    e.started = true;

    std::vector<uint8_t> out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page))
        append(out, page); // the audio starts on a page of its own

    size_t frames = interleaved.size() / size_t(channels);
    for (size_t at = 0; at < frames; at += BLOCK_FRAMES) {
        size_t count = std::min(BLOCK_FRAMES, frames - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, int(count));
        for (size_t n = 0; n < count; ++n)
            for (int c = 0; c < channels; ++c)
                buffer[c][n] = interleaved[(at + n) * size_t(channels) + size_t(c)];
        vorbis_analysis_wrote(&e.dsp, int(count));
        e.drain(out);
    }
    vorbis_analysis_wrote(&e.dsp, 0);
    e.drain(out);
    while (ogg_stream_flush(&e.stream, &page))
        append(out, page);
    return out;
}
