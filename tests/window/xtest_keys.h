#pragma once

// Key events of the X server, made with its XTest extension; X's own headers stay
// in xtest_keys.cpp, whose names would clash with the game's.
class XTestKeys
{
public:
    XTestKeys();
    ~XTestKeys();
    XTestKeys(const XTestKeys&) = delete;
    XTestKeys& operator=(const XTestKeys&) = delete;

    bool ready() const { return display_ != nullptr; }
    // A key of the game (PC scan code) goes down or up, after delayMs.
    void send(int scanCode, bool down, unsigned long delayMs = 0);

private:
    void* display_ = nullptr;
};
