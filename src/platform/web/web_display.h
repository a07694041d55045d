#pragma once
#include <cstdint>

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

    int64_t retraces() const { return retraces_; }
    int32_t openedFlags() const { return openedFlags_; }

protected:
    bool readKey(int scanCode) override;
    bool readSetupKey() override;
    double readClock() override;
    bool readPointerClick(int& x, int& y) override { return input_.pointer().takeClick(x, y); }
    char readTypedLetter() override { return input_.pointer().takeLetter(); }

private:
    // The page's setup button stands for F1: down from its press until the game
    // has seen it and the browser has had a turn since, so that no loop misses it.
    // A press meanwhile waits for a turn with F1 up, so that the game sees two.
    enum class SetupButton { UP, DOWN, SEEN };
    void takeSetupPress();
    bool setupButtonDown();

    WebInput input_;
    SetupButton setupButton_ = SetupButton::UP;
    bool setupPressWaiting_ = false;
    double clockStartSeconds_;
    double clockStartMs_;
    int pollsSinceRest_ = 0;
    int64_t retraces_ = 0;
    int32_t openedFlags_ = 0;
};
