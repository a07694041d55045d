#pragma once

// The scenery of the playfield, in the game loop's order: backdrop (layers and far
// weather), the water or lava strip, the decorations behind the map, the map;
// after the actors, the decorations and scenery in front of them.
void drawBackdrop();
void drawStripItems();
void drawBackDecor();
void drawTileMap();
void drawFrontDecor();
