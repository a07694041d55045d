// A page's button read as a key.
#include "platform/button_key.h"

// A waiting press takes the key from UP to DOWN, down() makes it SEEN, and the next turn lifts it;
// presses waiting together count as one.
void ButtonKey::turn(bool pressed)
{
    waiting_ = pressed || waiting_;
    if (state_ == State::SEEN) {
        state_ = State::UP;
    } else if (state_ == State::UP && waiting_) {
        state_ = State::DOWN;
        waiting_ = false;
    }
}

bool ButtonKey::down()
{
    if (state_ == State::UP)
        return false;
    state_ = State::SEEN;
    return true;
}
