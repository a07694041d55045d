// A stage's pickup file; the food it places always fits the table.
#include "fuzz_input.h"
#include "stages/stage_files.h"
#include "state/game_state.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::installHeadlessDisplay(); // each food's bobbing group is drawn by lot
    StageFileRead read = readPickupFile(fuzz::inputFile(data, size));
    fuzz::require(game.foodTotal >= 0 && game.foodTotal <= FOOD_SLOTS, "the food fits the table");
    fuzz::require(read.figure == game.foodTotal, "the figure counts the food placed");
    return 0;
}
