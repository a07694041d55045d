#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display_services.h"
#include "platform/gif_file.h"

// The picture shown from one tick to another as an animated GIF, scaled by
// repeating pixels. A frame is the rectangle that changed since the last one, in
// the colours it was shown in (exactly as a screenshot has them); in it, a pixel
// that did not change is a colour the changed ones do not use, made transparent,
// as a few sprites moving far apart would otherwise cost the whole screen.
//
// A tick lasts 5/3 of a GIF's 1/100 s; the frames keep to the ticks' true times
// rounded, so the clip lasts as long as its ticks. Browsers show a frame of under
// 2/100 s for 1/10 s, so a frame that would start less than 2/100 s after the
// last is left out: 50 frames a second at most. A frame that changes nothing is
// left out too, and the one before it lasts the longer.
class GifClip
{
public:
    static constexpr int64_t NO_END = INT64_MAX / 8;
    GifClip(int64_t from, int64_t to, int scale);
    // At every retrace, with the tick it showed.
    void frameShown(int64_t tick, const Page& page, const ShownColours& colours);
    // The file, the clip ending when `lastTick` (or its own last tick, if sooner)
    // ends; empty when no frame was shown in its ticks.
    std::vector<uint8_t> finish(int64_t lastTick);

private:
    struct Held {
        int left = 0, top = 0, width = 0, height = 0; // unscaled
        std::vector<uint8_t> pixels; // scaled
        ShownColours colours {};
        int64_t start = 0; // in 1/100 s from the clip's start
        int transparent = -1;
    };
    // When a tick begins, in 1/100 s from the clip's start.
    int64_t centiseconds(int64_t tick) const { return ((tick - from_) * 5 + 1) / 3; }
    void write(const Held& frame, int64_t end);
    Held held(int left, int top, int right, int bottom, const Page& page, const ShownColours& colours) const;
    bool changed(size_t at) const { return changed_[at] != 0; }

    int64_t from_;
    int64_t to_;
    int scale_;
    std::vector<uint32_t> canvas_; // the colour of each pixel as the clip shows it
    std::vector<uint8_t> changed_; // by the frame being taken
    std::optional<GifWriter> writer_;
    std::optional<Held> written_; // waits for its length
    std::optional<Held> pending_; // may yet be dropped, if the clip ends under 2/100 s after it
};
