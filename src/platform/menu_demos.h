#pragma once

// The menu's demo, played over the game while nobody plays: the window's, and the
// runner's with --attract, show a recording of the automatic player, the page
// its own. Without one installed the menu only waits, as it always did.
class MenuDemos
{
public:
    virtual ~MenuDemos() = default;
    // Shows the next demo, on the display's pages, until a key or its end. Nothing
    // it reads or shows reaches the game: the menu sets the game's hooks aside
    // and puts its picture back after.
    virtual void play() = 0;
};

void installMenuDemos(MenuDemos* demos);
// Null when there are none.
MenuDemos* menuDemos();
