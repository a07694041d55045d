#pragma once
#include "art_kit.h"

namespace screen_art
{

// Pieces of the ending's little theatre.

// Red curtains gathered at both sides and a scalloped valance across the top,
// reaching down to row floorY.
void drawCurtains(Frame& f, const NamedPalette& p, int floorY);
// A wooden marquee board with the title, hanging from the valance, centred on
// x, top at y.
void drawSign(Frame& f, const ArtContext& art, int x, int y);
// A long wooden counter hung with garlands, flat on top: it hides whoever stands
// behind it from the belt down, and a belt dropped on it lies on its top edge.
Frame stageCounter(const NamedPalette& p, int width, int height);

} // namespace screen_art
