#pragma once

// A button of the page's that stands for a key (setup's F1): down from its press
// until the game has seen it and the browser has had a turn since, so that no
// loop misses it. A press meanwhile waits for a turn with the key up, so that the
// game sees two.
class ButtonKey
{
public:
    // At each turn of the browser's: whether the button was pressed since the last.
    void turn(bool pressed);
    // The key's answer, as the game reads it.
    bool down();

private:
    enum class State { UP, DOWN, SEEN };
    State state_ = State::UP;
    bool waiting_ = false;
};
