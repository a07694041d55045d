#pragma once
#include "display/scenery.h"

// The scenery of the playfield, in the game loop's order: the backdrop (picture
// layers and far weather), the water or lava strip, the decorations behind the
// map, the map; after the actors, the decorations and scenery in front of them.
// The update* ones also move what they draw.
void updateBackdrop(const Scenery& scenery);
void updateStripItems(const Scenery& scenery);
void updateBackDecor(const Scenery& scenery);
void drawTileMap();
void updateFrontDecor(const Scenery& scenery);
