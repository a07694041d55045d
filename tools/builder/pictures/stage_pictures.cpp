// Every stage picture, by file name.
#include "pictures/pictures.h"
#include "pictures/stage_scenes.h"

// Pairs each output file with the function that paints it; building the table paints nothing. In
// the names ending in two digits, the first is the stage and the second the layer: 1 middle, 2
// near, 3 sky. W21 is therefore forestMiddle, and swapping functions would put scenery in the
// wrong layer.
std::vector<PictureEntry> stagePictures()
{
    return {
        { "Graphic/W11.bgr", riverMiddle },
        { "Graphic/W12.bgr", riverNear },
        { "Graphic/W13.bgr", riverSky },
        { "Graphic/W21.bgr", forestMiddle },
        { "Graphic/W22.bgr", forestNear },
        { "Graphic/W23.bgr", forestSky },
        { "Graphic/W31.bgr", volcanoMiddle },
        { "Graphic/W32.bgr", volcanoNear },
        { "Graphic/W33.bgr", volcanoSky },
        { "Graphic/W3FRONT.bgr", lavaEdge },
        { "Graphic/W41.bgr", castleMiddle },
        { "Graphic/W42.bgr", castleNear },
        { "Graphic/W43.bgr", castleSky },
        { "Graphic/W51.bgr", lakesMiddle },
        { "Graphic/W52.bgr", lakesNear },
        { "Graphic/W53.bgr", lakesSky },
        { "Graphic/W5FRONT.bgr", snowyBush },
        { "Graphic/W61.bgr", villageMiddle },
        { "Graphic/W62.bgr", villageNear },
        { "Graphic/W63.bgr", villageSky },
    };
}
