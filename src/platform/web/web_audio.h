#pragma once
#include "platform/sound_rules.h"

// The page's speakers: the browser's audio plays what the rules hand over, from
// the same files as the window's. The page starts it at the player's first key or
// click, as browsers ask.
class WebAudio final : public SoundOutput
{
public:
    WebAudio();
    void startEffect(std::string_view name) override;
    void startMusic(std::string_view name, bool loops) override;
    void stopMusic() override;
    void setGain(int percent) override;
    bool musicSounding() const override;
    uint64_t nowMs() const override;
    void pulse(int ms) override;
};
