#pragma once
#include <cstdint>

#include "platform/button_key.h"
#include "platform/display_services.h"
#include "platform/web/web_input.h"

// The display on a web page: the canvas, the page's keys and pads, and a clock
// on the page's 60 Hz beat. Each retrace hands the browser its turn.
class WebDisplay final : public DisplayServices
{
public:
    WebDisplay();

    void openScreen(int32_t screenFlags) override { openedFlags_ = screenFlags; }
    void hidePointer() override { }
    void waitRetrace() override;
    void sleepMs(int ms) override;
    std::string bindKeys(std::string_view gameKey, std::string_view inputs) override
    {
        return input_.bind(gameKey, inputs);
    }
    MappedKeys* playerKeys() override { return &input_.keys(); }
    bool toggleFullScreen() override;

    int64_t retraces() const { return retraces_; }
    int32_t openedFlags() const { return openedFlags_; }

protected:
    bool readKey(int scanCode) override;
    bool readSetupKey() override;
    double readClock() override;
    bool readPointerClick(int& x, int& y) override { return input_.pointer().takeClick(x, y); }
    char readTypedLetter() override { return input_.pointer().takeLetter(); }

private:
    void takeSetupPress();

    WebInput input_;
    ButtonKey setupButton_; // the page's, as F1
    double clockStartSeconds_;
    double clockStartMs_;
    int pollsSinceRest_ = 0;
    int64_t retraces_ = 0;
    int32_t openedFlags_ = 0;
};
