#pragma once

// The last click, in picture coordinates, and the last letter or digit typed,
// each kept until the game takes it; the screens that read them ask once a frame.
class PointerInbox
{
public:
    void click(int x, int y);
    // Letters and digits are kept, in capitals; any other character is passed over.
    void type(int character);
    bool takeClick(int& x, int& y);
    char takeLetter();

private:
    bool clicked_ = false;
    int x_ = 0, y_ = 0;
    char letter_ = 0;
};
