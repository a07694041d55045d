// A stage's map file; the sizes it leaves always fit the grid.
#include "fuzz_input.h"
#include "stages/stage_files.h"
#include "state/game_state.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StageFileRead read = readMapFile(fuzz::inputFile(data, size));
    fuzz::require(game.mapLastColumn >= 0 && game.mapLastColumn <= MAP_LAST_INDEX, "the last column fits");
    fuzz::require(game.mapLastRow >= 0 && game.mapLastRow <= MAP_LAST_INDEX, "the last row fits");
    fuzz::require(
        !read.refused || (game.mapLastColumn == 0 && game.mapLastRow == 0), "a refusal leaves no sizes");
    return 0;
}
