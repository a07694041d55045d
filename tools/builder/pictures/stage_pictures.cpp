#include "pictures/pictures.h"

std::vector<PictureEntry> stagePictures() { return {}; }
