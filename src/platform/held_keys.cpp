// The game's keys held down by keyboards and pads, whatever backend hears them.
#include "platform/held_keys.h"

namespace
{

// Guards every use of a PC code as an index into down_, which has scan::COUNT entries. Code 0 is
// refused too.
bool validPc(int pcCode)
{
    return pcCode > 0 && pcCode < scan::COUNT;
}

constexpr int BACK = padButtonNamed("back");
constexpr int START = padButtonNamed("start");
constexpr uint32_t CHORD = 1u << BACK | 1u << START;
// Pad::pressed keeps one bit for each button in 32 bits, so a higher button number could not be
// shifted into it.
static_assert(PAD_BUTTON_COUNT <= 32);

} // namespace

void HeldKeys::press(int slot, int pcCode, GameKeySet keys)
{
    if (slot < 0 || slot >= KEY_SLOTS)
        return;
    if (validPc(pcCode))
        down_[size_t(pcCode)] = true;
    GameKeySet& held = keys_[size_t(slot)];
    if (held == 0) { // not a repeat
        // The narrowed set is stored, and release() takes back exactly that set, so holders_ stays
        // balanced even if the game listens for other keys by then.
        held = listenedPart(keys);
        hold(held, 1);
    }
}

void HeldKeys::release(int slot, int pcCode)
{
    if (slot < 0 || slot >= KEY_SLOTS)
        return;
    if (validPc(pcCode))
        down_[size_t(pcCode)] = false;
    hold(keys_[size_t(slot)], -1);
    keys_[size_t(slot)] = 0;
}

// Adds a pad on its first mention. The reference points into pads_, so a later padOf() that adds a
// pad, or an erase, can invalidate it.
HeldKeys::Pad& HeldKeys::padOf(int id)
{
    for (Pad& known : pads_)
        if (known.id == id)
            return known;
    pads_.push_back(Pad { .id = id });
    return pads_.back();
}

void HeldKeys::pressButton(int padId, int button, GameKeySet keys)
{
    if (button < 0 || button >= PAD_BUTTON_COUNT)
        return;
    Pad& pad = padOf(padId);
    if (pad.pressed & 1u << button)
        return;
    pad.pressed |= 1u << button;
    // Tested with the new bit already set, so a third button pressed while both are held also ends
    // here and gives nothing.
    if ((pad.pressed & CHORD) == CHORD) {
        // The chord is the window's: the first button's keys, already given, are taken back.
        for (int b : { BACK, START }) {
            hold(pad.buttons[size_t(b)], -1);
            pad.buttons[size_t(b)] = 0;
        }
        return;
    }
    GameKeySet& held = pad.buttons[size_t(button)];
    held = listenedPart(keys);
    hold(held, 1);
}

void HeldKeys::releaseButton(int padId, int button)
{
    if (button < 0 || button >= PAD_BUTTON_COUNT)
        return;
    Pad& pad = padOf(padId);
    pad.pressed &= ~(1u << button);
    // After a chord this set is already 0, so letting go takes nothing back twice.
    GameKeySet& held = pad.buttons[size_t(button)];
    hold(held, -1);
    held = 0;
}

bool HeldKeys::padChordHeld() const
{
    for (const Pad& pad : pads_)
        if ((pad.pressed & CHORD) == CHORD)
            return true;
    return false;
}

void HeldKeys::moveStick(int padId, int axis, int value)
{
    if (axis < 0 || axis > 1)
        return;
    Pad& moved = padOf(padId);
    moved.axes[size_t(axis)] = value;
    auto lean = [](int v, int lessKey, int moreKey) {
        return GameKeySet(v < -STICK_DEAD_ZONE ? 1u << lessKey : v > STICK_DEAD_ZONE ? 1u << moreKey : 0u);
    };
    // Both axes are worked out again on each move, so a diagonal holds two arrows. With axes -9000
    // and 8000 only the left arrow counts, as 8000 is still inside the dead zone.
    GameKeySet stick = GameKeySet(lean(moved.axes[0], gameKeyOf(scan::LEFT), gameKeyOf(scan::RIGHT))
        | lean(moved.axes[1], gameKeyOf(scan::UP), gameKeyOf(scan::DOWN)));
    hold(moved.stick, -1);
    hold(stick, 1);
    moved.stick = stick;
}

void HeldKeys::forgetPad(int padId)
{
    Pad& gone = padOf(padId);
    for (GameKeySet held : gone.buttons)
        hold(held, -1);
    hold(gone.stick, -1);
    pads_.erase(pads_.begin() + (&gone - pads_.data()));
}

// Clears the sets along with the counts, so a release that does arrive later finds 0 and cannot
// push a count below zero. The poll times stay.
void HeldKeys::releaseAll()
{
    down_.fill(false);
    keys_.fill(0);
    pads_.clear();
    holders_.fill(0);
}

// A game key is down while at least one input holds it: with two holders, letting one go leaves 1.
// Other codes have just their flag.
bool HeldKeys::down(int pcCode) const
{
    if (int k = gameKeyOf(pcCode); k >= 0)
        return holders_[size_t(k)] > 0;
    return validPc(pcCode) && down_[size_t(pcCode)];
}

bool HeldKeys::poll(int pcCode)
{
    if (int k = gameKeyOf(pcCode); k >= 0)
        lastPoll_[size_t(k)] = retraces_;
    return down(pcCode);
}

GameKeySet HeldKeys::listenedPart(GameKeySet keys) const
{
    GameKeySet listened = 0;
    // A key polled at retrace 10 still counts at 12 but not at 13. As retraces_ starts at 1, a
    // stored 0 can only mean never polled.
    for (size_t k = 0; k < GAME_KEY_COUNT; ++k)
        if (lastPoll_[k] != 0 && retraces_ - lastPoll_[k] <= LISTENING_RETRACES)
            listened = GameKeySet(listened | 1u << k);
    return (keys & listened) != 0 ? GameKeySet(keys & listened) : keys;
}

void HeldKeys::hold(GameKeySet keys, int change)
{
    for (size_t k = 0; k < GAME_KEY_COUNT; ++k)
        if (keys & 1u << k)
            holders_[k] += change;
}
