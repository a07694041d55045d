#pragma once
#include <cstdint>

#include "state/frame_record.h"
#include "state/world_records.h"

// The special pickup's timer, and its appearance at a new place and kind.
void updatePickup(FrameRecord& frame);
// The pickup while it shows, bobbing, in the view the map is drawn in.
void drawPickup(const FrameRecord& frame);
// The kind a draw 1..20 gives the pickup: 2 in 20 skip the stage, 6 give 500
// points, 5 give 1000, 4 slow the enemies, 3 give a life.
PickupKind pickupKindOfDraw(int32_t draw);
// The hero collects the special pickup it touches, and its effect follows.
void collectPickup(FrameRecord& frame);
