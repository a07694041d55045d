#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

// An animated GIF of 8-bit pictures, written a frame at a time into memory.

// 256 colours as 0xRRGGBB.
using GifColours = std::array<uint32_t, 256>;

// The LZW code stream of `indices` for 8-bit pixels, as the bytes of an image's
// data before they are cut into sub-blocks.
std::vector<uint8_t> gifLzw(std::span<const uint8_t> indices);

// A rectangle of a frame, drawn over what the last frames left.
struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::span<const uint8_t> pixels; // width x height indices, row by row
    const GifColours* colours = nullptr; // none: the first frame's
    int transparent = -1; // the index that leaves the pixel under it as it was; none when -1
    int delay = 0; // in 1/100 s
};

class GifWriter
{
public:
    // A picture of width x height that loops for ever; the first frame's colours
    // become the global table.
    GifWriter(int width, int height, const GifColours& colours);
    // Colours other than the global table's go as the frame's own table. A delay past
    // what one frame holds goes on in 1x1 frames that change nothing.
    void add(const GifFrame& frame);
    // The file, its trailer added.
    std::vector<uint8_t> finish();

private:
    void image(const GifFrame& frame, int delay);

    GifColours global_;
    std::vector<uint8_t> out_;
};
