// A replay's picture as an animated GIF.
#include "programs/gif_clip.h"

#include <algorithm>
#include <array>

// Turns the shown frames of a span of ticks into GIF frames that each hold only the rectangle that
// changed. frameShown compares a page with canvas_, the colours last taken, and keeps the result
// in pending_, because its delay is known only when the next frame starts. The frame before it
// waits in written_, so that finish can still stretch that one over a last frame too short to
// show.
static_assert(PALETTE_SIZE == 256, "a GIF's colour table holds 256 colours");

namespace
{

// The shortest frame browsers show for as long as it says.
constexpr int64_t SHORTEST = 2;

} // namespace

GifClip::GifClip(int64_t from, int64_t to, int scale)
    : from_(from)
    , to_(to)
    , scale_(scale)
{
}

GifClip::Held GifClip::held(
    int left, int top, int right, int bottom, const Page& page, const ShownColours& colours) const
{
    Held frame { left, top, right - left + 1, bottom - top + 1, {}, colours, 0, -1 };
    // Marks the colour numbers that changed pixels need. The first one free can mean "leave as it
    // was": with 0 to 4 and 6 in use, it is 5. When all 256 are needed, the rectangle is drawn in
    // full.
    std::array<bool, PALETTE_SIZE> used {};
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            used[page[size_t(y * SCREEN_WIDTH + x)]] |= changed(size_t(y * SCREEN_WIDTH + x));
    frame.transparent = int(std::find(used.begin(), used.end(), false) - used.begin());
    if (frame.transparent == PALETTE_SIZE)
        frame.transparent = -1;
    frame.pixels.reserve(size_t(frame.width * frame.height * scale_ * scale_));
    for (int y = top; y <= bottom; ++y) {
        size_t rowStart = frame.pixels.size();
        for (int x = left; x <= right; ++x) {
            size_t at = size_t(y * SCREEN_WIDTH + x);
            frame.pixels.insert(frame.pixels.end(), size_t(scale_),
                changed(at) || frame.transparent < 0 ? page[at] : uint8_t(frame.transparent));
        }
        size_t rowEnd = frame.pixels.size();
        // The row is already widened; a scale of 3 adds two more copies of it, a scale of 1 none.
        for (int again = 1; again < scale_; ++again)
            frame.pixels.insert(frame.pixels.end(), frame.pixels.begin() + long(rowStart),
                frame.pixels.begin() + long(rowEnd));
    }
    return frame;
}

void GifClip::frameShown(int64_t tick, const Page& page, const ShownColours& colours)
{
    if (tick < from_ || tick > to_)
        return;
    // The first frame starts at 0 even if it is shown later than from_, so the clip opens without
    // a gap.
    int64_t start = writer_ ? centiseconds(tick) : 0;
    // A frame too soon after the last is dropped before canvas_ is touched, so its changes are
    // found by the next one taken.
    if (pending_ && start < pending_->start + SHORTEST)
        return;
    // Too near a known end, a frame would have less than SHORTEST left.
    if (to_ != NO_END && writer_ && start > centiseconds(to_ + 1) - SHORTEST)
        return;
    int left = SCREEN_WIDTH, top = SCREEN_HEIGHT, right = -1, bottom = -1;
    bool first = canvas_.empty();
    canvas_.resize(PAGE_SIZE);
    changed_.assign(PAGE_SIZE, 0);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            size_t at = size_t(y * SCREEN_WIDTH + x);
            uint32_t colour = colours[page[at]];
            // Colours are compared, not their numbers, so a palette fade counts as change though
            // the page's bytes stay the same.
            if (!first && canvas_[at] == colour)
                continue;
            canvas_[at] = colour;
            changed_[at] = 1;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    // An unchanged picture adds no frame; the pending one just lasts longer.
    if (right < 0)
        return;
    if (!writer_)
        writer_.emplace(SCREEN_WIDTH * scale_, SCREEN_HEIGHT * scale_, colours);
    // The older frame ends where the pending one starts, and must be written before the pending
    // one takes its place.
    if (written_ && pending_)
        write(*written_, pending_->start);
    written_ = std::move(pending_);
    pending_ = held(left, top, right, bottom, page, colours);
    pending_->start = start;
}

void GifClip::write(const Held& frame, int64_t end)
{
    writer_->add(GifFrame { .left = frame.left * scale_,
        .top = frame.top * scale_,
        .width = frame.width * scale_,
        .height = frame.height * scale_,
        .pixels = frame.pixels,
        .colours = &frame.colours,
        .transparent = frame.transparent,
        .delay = int(std::min<int64_t>(end - frame.start, INT32_MAX)) });
}

std::vector<uint8_t> GifClip::finish(int64_t lastTick)
{
    if (!pending_)
        return {};
    // The last tick is shown for its full length, hence the + 1.
    int64_t end = centiseconds(std::min(lastTick, to_) + 1);
    // With under 2 centiseconds left, the pending frame is dropped and the one before lasts to the
    // end.
    if (written_ && end - pending_->start < SHORTEST) {
        write(*written_, end);
    } else {
        if (written_)
            write(*written_, pending_->start);
        write(*pending_, end);
    }
    written_.reset(), pending_.reset();
    std::vector<uint8_t> file = writer_->finish();
    writer_.reset();
    return file;
}
