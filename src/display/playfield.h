#pragma once
#include <cstdint>

#include "display/scenery.h"
#include "state/frame_record.h"

// The scenery of the playfield. The update* ones move it, in the game loop's order
// of steps: the backdrop (its scroll and the far weather), the water or lava strip,
// the decorations behind the map; after the actors, the decorations in front. The
// draw* ones draw it, in the order of the picture: the backdrop, the strip, the
// decorations behind, the map; after the actors, the scenery in front.
void updateBackdrop(const Scenery& scenery, FrameRecord& frame);
void updateStripItems(const Scenery& scenery);
void updateBackDecor(const Scenery& scenery, FrameRecord& frame);
void updateFrontDecor(const Scenery& scenery, FrameRecord& frame);

void drawBackdrop(const Scenery& scenery);
void drawStripItems();
void drawBackDecor(const Scenery& scenery, const FrameRecord& frame);
// The map's tiles, in the view at `scrollY`.
void drawTileMap(int32_t scrollY);
void drawFrontDecor(const Scenery& scenery, const FrameRecord& frame);
