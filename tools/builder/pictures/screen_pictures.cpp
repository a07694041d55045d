// Every menu and text screen picture, by file name.
#include "pictures/screen_pictures.h"

#include "pictures/pictures.h"

// Pairs each output path with the function that draws it; callers get the table and nothing is
// drawn here.
std::vector<PictureEntry> screenPictures()
{
    using namespace screen_art;
    // File and page numbers differ: INST4 holds page 5 and INST6 page 4.
    return {
        { "Graphic/MMENU.bgr", menuPicture },
        { "Graphic/INST1.bgr", scrollPicture },
        { "Graphic/INST2.bgr", pageTextPicture },
        { "Graphic/INST3.bgr", pagePodRidePicture },
        { "Graphic/INST4.bgr", pagePodColoursPicture },
        { "Graphic/INST5.bgr", pagePickupsPicture },
        { "Graphic/INST6.bgr", pageSafetyPicture },
        { "Graphic/END.bgr", endingPicture },
        { "Graphic/ENDFRONT.bgr", endingFrontPicture },
    };
}
