#pragma once

struct SDL_Window;

// A point of a window of this size as a point of the 320 x 200 picture shown in it
// (letterboxed at 4:3); false on the black bars around it.
bool pointInPicture(int areaWidth, int areaHeight, int windowX, int windowY, int& x, int& y);

// The mouse and typed letters for the screens that take them: the last click, in
// picture coordinates, and the last letter or digit, each kept until taken.
class SdlPointer
{
public:
    void show();
    void click(SDL_Window* window, int windowX, int windowY);
    void type(int sdlKeycode);
    bool takeClick(int& x, int& y);
    char takeLetter();

private:
    bool clicked_ = false;
    int x_ = 0, y_ = 0;
    char letter_ = 0;
};
