#pragma once
#include "art_kit.h"

namespace screen_art
{

// The title "NIBLO" as a big chunky logo: rounded letters with an orange-to-lemon
// face, a dark outline and a deep extruded edge. Transparent around the letters.
Frame nibloLogo(const NamedPalette& p);

} // namespace screen_art
