#pragma once
#include <cstdint>

#include "platform/image_view.h"
#include "state/frame_record.h"

// Pickup collection and enemy contact, on the positions of the previous frame.
void checkContacts(FrameRecord& frame);
// Whether two images placed at these corners share a pixel that is not 0 in
// either: the second image's pixel there, or 0.
uint16_t pixelOverlap(int x1, int y1, ImageView image1, int x2, int y2, ImageView image2);
