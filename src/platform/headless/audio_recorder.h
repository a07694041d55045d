#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_display.h"
#include "platform/sound_rules.h"

// The sound of a run without speakers, as a person would have heard it: the
// effects started since it was last asked, and the piece playing. A piece sounds
// until it is stopped or another starts, so a jingle keeps its name after it would
// have ended; at gain 0 no music is heard. Its clock is the display's virtual one.
class AudioRecorder final : public SoundOutput
{
public:
    explicit AudioRecorder(const HeadlessDisplay& clock)
        : clock_(clock)
    {
    }

    void startEffect(std::string_view name) override { started_.emplace_back(name); }
    void startMusic(std::string_view name, bool) override { music_ = name; }
    void stopMusic() override { music_.clear(); }
    void setGain(int percent) override { gain_ = percent; }
    bool musicSounding() const override { return !music_.empty(); }
    uint64_t nowMs() const override { return clock_.elapsedMs(); }

    // The effects heard since the last call, in order; then forgets them.
    std::vector<std::string> takeStarted();
    // The piece heard, or "none".
    std::string_view musicHeard() const;

private:
    const HeadlessDisplay& clock_;
    std::vector<std::string> started_;
    std::string music_;
    int gain_ = 100;
};
