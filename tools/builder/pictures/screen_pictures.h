#pragma once
#include "art_kit.h"

namespace screen_art
{

// The draw functions of the menu, text-screen and ending pictures.
Frame menuPicture(const ArtContext& art);
Frame scrollPicture(const ArtContext& art);
Frame pageTextPicture(const ArtContext& art);
Frame pagePodRidePicture(const ArtContext& art);
Frame pagePodColoursPicture(const ArtContext& art);
Frame pagePickupsPicture(const ArtContext& art);
Frame pageSafetyPicture(const ArtContext& art);
Frame endingPicture(const ArtContext& art);
Frame endingFrontPicture(const ArtContext& art);

} // namespace screen_art
