/*
 * Keeps the last installed demo player, unowned, for the menu.
 */
#include "platform/menu_demos.h"

namespace
{

MenuDemos* installed = nullptr;

} // namespace

void installMenuDemos(MenuDemos* demos)
{
    installed = demos;
}

MenuDemos* menuDemos()
{
    return installed;
}
