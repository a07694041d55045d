// The map and pickup files of a stage.
#include "stages/stage_files.h"

#include <vector>

#include "platform/binary_io.h"
#include "platform/display_services.h"
#include "platform/int_reader.h"
#include "state/game_random.h"
#include "state/game_state.h"

namespace
{

// A stage file is a few hundred bytes; more is not read.
constexpr size_t STAGE_FILE_LIMIT = 64 * 1024;

// Reads a stage file's last column and row into the shared sizes; false when they
// do not fit the grid, which leaves the sizes 0 and reads nothing more.
bool readSizes(IntReader& values)
{
    int32_t lastColumn = values.next(), lastRow = values.next();
    bool fits = lastColumn >= 0 && lastColumn <= MAP_LAST_INDEX && lastRow >= 0 && lastRow <= MAP_LAST_INDEX;
    game.mapLastColumn = fits ? lastColumn : 0;
    game.mapLastRow = fits ? lastRow : 0;
    return fits;
}

} // namespace

std::string mapFileName(int stage)
{
    return game.dataDir + "Data/level" + std::to_string(stage) + "map.dat";
}

std::string pickupFileName(int stage)
{
    return game.dataDir + "Data/level" + std::to_string(stage) + "pick.dat";
}

StageFileRead readMapFile(const std::string& name)
{
    std::vector<uint8_t> text = readFileBytes(name, STAGE_FILE_LIMIT);
    IntReader values(text);
    if (!readSizes(values))
        return { .figure = 0, .refused = true };
    uint32_t sum = 0; // wraps as a 32-bit sum does
    for (int row = 0; row <= game.mapLastRow; ++row)
        for (int col = 0; col <= game.mapLastColumn; ++col) {
            int32_t v = values.next();
            stageMap[size_t(col)][size_t(row)] = v;
            sum += uint32_t(v);
        }
    return { .figure = int32_t(sum), .refused = false };
}

StageFileRead readPickupFile(const std::string& name)
{
    game.foodEaten = 0;
    game.foodTotal = 0;
    for (int i = 1; i <= FOOD_CLEARED; ++i)
        world.food[i].alive = 0;
    std::vector<uint8_t> text = readFileBytes(name, STAGE_FILE_LIMIT);
    IntReader values(text);
    if (!readSizes(values))
        return { .figure = 0, .refused = true };
    bool refused = false;
    for (int row = 0; row <= game.mapLastRow; ++row)
        for (int col = 0; col <= game.mapLastColumn; ++col) {
            if (values.next() != 1)
                continue;
            if (game.foodTotal == FOOD_SLOTS) {
                refused = true;
                continue;
            }
            FoodItem& item = world.food[++game.foodTotal];
            item.x = float(col * TILE_WIDTH + FOOD_CELL_X);
            item.y = float(row * TILE_HEIGHT + FOOD_CELL_Y);
            item.alive = 1;
            item.bobGroup = randomInt(1, 3);
        }
    return { .figure = game.foodTotal, .refused = refused };
}
