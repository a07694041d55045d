#pragma once
#include "art_kit.h"

// The stages' pictures: layer 3 the far sky, layer 1 the middle scenery, layer 2 the
// near frame hanging from the top, and the two scenery pieces drawn with the map.
Frame riverSky(const ArtContext& art);
Frame riverMiddle(const ArtContext& art);
Frame riverNear(const ArtContext& art);
Frame forestSky(const ArtContext& art);
Frame forestMiddle(const ArtContext& art);
Frame forestNear(const ArtContext& art);
Frame volcanoSky(const ArtContext& art);
Frame volcanoMiddle(const ArtContext& art);
Frame volcanoNear(const ArtContext& art);
Frame lavaEdge(const ArtContext& art);
Frame castleSky(const ArtContext& art);
Frame castleMiddle(const ArtContext& art);
Frame castleNear(const ArtContext& art);
Frame lakesSky(const ArtContext& art);
Frame lakesMiddle(const ArtContext& art);
Frame lakesNear(const ArtContext& art);
Frame snowyBush(const ArtContext& art);
Frame villageSky(const ArtContext& art);
Frame villageMiddle(const ArtContext& art);
Frame villageNear(const ArtContext& art);
