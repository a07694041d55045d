// Putting a stage into play: its files, pictures, actors and start values.
#include "stages/stage_loading.h"

#include <cmath>

#include "display/image_file.h"
#include "display/palette.h"
#include "display/sheet_file.h"
#include "display/sprite_frames.h"
#include "platform/display_services.h"
#include "stages/data_check.h"
#include "stages/stage_catalogue.h"
#include "stages/stage_files.h"
#include "stages/stage_intro.h"
#include "state/game_random.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/settings.h"

namespace
{

constexpr int WEATHER_BATCH = 30;
// Passed to spawnEffect as the lifetime of each particle.
constexpr int32_t WEATHER_LIFE = 500;
// Where the first scroll stops following the hero's start height.
constexpr float TOP_START_Y = 70;
constexpr int32_t TOP_SCROLL_Y = -29;

// Three batches of 30: near particles in the upper and the lower half of the
// screen, then the far ones anywhere.
void spawnWeather(const Weather& weather)
{
    for (int batch = 1; batch <= 3; ++batch)
        for (int i = 0; i < WEATHER_BATCH; ++i) {
            int32_t x = randomInt(5, weather.rightmostX);
            int32_t y = batch == 1 ? randomInt(1, 100) : batch == 2 ? randomInt(100, 199) : randomInt(1, 200);
            // Adds 0.05 to 0.2 to the weather's own base, in steps of 0.05, so the particles do
            // not move in step.
            float drift = float(randomInt(1, 4) * 0.05 + weather.driftBase);
            EffectKind kind = batch == 3 ? EffectKind::FAR_WEATHER : EffectKind::WEATHER;
            int slot = spawnEffect(kind, float(x), float(y), WEATHER_LIFE, 0.0f, 0, drift);
            // Slot 0 means no effect was placed, and the table starts at 1, so it must not be
            // indexed.
            if (weather.driftsLeft && slot != 0)
                world.effects[slot].homeX = x;
        }
}

// Fills slots 1 to enemyCount from a roster that counts from 0. Slots beyond that are not touched
// and stay inactive only because loadStage cleared them beforehand.
void placeEnemies(const StageInfo& info)
{
    for (int i = 1; i <= info.enemyCount; ++i) {
        const EnemyStart& start = info.enemies[size_t(i - 1)];
        Enemy& e = world.enemies[i];
        e.x = start.x;
        e.y = start.y;
        e.look = start.look;
        // Each slot adds 0.04 to the base for its look, so enemies of one look still differ. On
        // stage 1, slot 1 with look 1 gets 0.04 + 0.21 = 0.25 and slot 3 with look 2 gets 0.12 +
        // 0.3 = 0.42.
        e.speed = float(i * 0.04 + info.speedBase[size_t(start.look - 1)]);
        e.bounceSpeed = float(info.bounceSpeed[size_t(start.look - 1)]);
        e.active = 1;
        e.dir = Facing::RIGHT;
        e.frame = 1;
        e.motion = EnemyMotion::CHASING;
        e.vy = 0.0f;
        // Looks start at 1, so a podUserLook of 0 matches no enemy and all of them chase.
        e.behaviour = start.look == info.podUserLook ? EnemyBehaviour::POD_USER : EnemyBehaviour::CHASER;
    }
}

// Stage 2's flyers start anywhere; stage 3's smoke rises from the crater.
void initDecorItems(Decor decor)
{
    if (decor == Decor::FLYERS) {
        display().seedRandom(display().timerSeconds());
        for (int i = 1; i <= 5; ++i) {
            DecorItem& d = world.decorItems[i];
            d.y = float(randomInt(1, 170));
            d.x = float(randomInt(1, 310));
            // Drawn in this fixed order, so the same seed gives the same flyers.
            int32_t s = randomInt(1, 3), f = randomInt(1, 2), l = randomInt(1, 2);
            d.layer = l;
            d.speed = float(s * 0.1 + 0.5);
            // Gives 0 or 4, the first frame of one of two sets.
            d.frame = f * 4 - 4;
        }
    }
    if (decor == Decor::SMOKE) {
        // About 50 rows apart, so the three puffs do not move as one.
        const float startY[] = { 21.0f, -30.0f, -80.0f };
        for (int i = 1; i <= 3; ++i) {
            DecorItem& d = world.decorItems[i];
            d.x = 70.0f;
            d.riseSpeed = float(randomInt(1, 3) * 0.1 + 0.2);
            d.frame = baseFrames::SMOKE;
            d.y = startY[i - 1];
        }
    }
}

// Uses the screen page as a workspace: the file is drawn there and the rectangle from 0,0 to
// right,bottom is copied into the buffer. Both corners are inclusive, hence the - 1 in the
// callers' sizes, and whatever was on the page is lost.
void loadLayer(const char* file, std::span<uint8_t> buffer, int right, int bottom)
{
    display().setPages(1, 0);
    loadImageFile(game.dataDir + file, SCREEN);
    display().getImage(0, 0, right, bottom, buffer);
}

void loadStageFiles(const StageInfo& info)
{
    for (auto [sheet, file] : { std::pair { &stripSheet, info.stripSheet },
             std::pair { &baseSheet, info.baseSheet }, std::pair { &enemySheet, info.enemySheet } }) {
        sheet->fileName = game.dataDir + file;
        loadSheet(*sheet);
    }
    loadLayer(info.layer1, bgLayer1.span(), SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    // Only the top NEAR_LAYER_ROWS rows are kept of this layer.
    loadLayer(info.layer2, bgLayer2.span(), SCREEN_WIDTH - 1, NEAR_LAYER_ROWS - 1);
    loadLayer(info.layer3, bgLayer3.span(), SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    const FrontPiece& front = info.scenery.front;
    // Without a front piece, frontImage keeps what it held before, so its content alone does not
    // tell whether the stage has one.
    if (front.file)
        loadLayer(front.file, frontImage.span(), front.right, front.bottom);
}

// Sets what both an entry and a restart begin with. Lives, score and the food counts are left
// alone, so they survive a lost life. The hero's y must already be set, because the scroll is
// worked out from it.
void resetPlayState()
{
    game.scrollLimitY = SCROLL_LIMIT_Y;
    game.lastLevelRow = LAST_LEVEL_ROW;
    game.bgScrollLimitY = BG_SCROLL_LIMIT_Y;
    game.podCount = { 0, 0 };
    game.podFrame = { baseFrames::POD_AT_REST, baseFrames::POD_AT_REST };
    game.clearTimer = 0;
    game.stageCleared = 0;
    Hero& hero = world.hero;
    hero.inPlay = 1;
    hero.deathTimer = 0;
    hero.walkSpeed = HERO_WALK_SPEED;
    hero.frame = mainFrames::WALKING_RIGHT;
    hero.motion = HeroMotion::WALKING;
    hero.vy = 0.0f;
    game.scrollY = startScrollY(hero.y, game.scrollLimitY);
}

} // namespace

// Puts the hero 100 rows below the top of the view, held at both ends of the level. With a limit
// of 90, a start at y 142 gives 42, y 236 gives the limit 90, and y 1 gives -29. The ends meet the
// middle part smoothly: y 189 gives 89 and y 71 gives -29.
int32_t startScrollY(float heroY, int32_t scrollLimitY)
{
    if (heroY <= TOP_START_Y)
        return TOP_SCROLL_Y;
    if (heroY < float(scrollLimitY + 100))
        return int32_t(std::nearbyint(heroY - 100.0f));
    return scrollLimitY;
}

// Lays the pieces out 100 apart in rows 6 apart, each row 0.2 faster than the one above. Slots
// count from 1, so row r starts at STRIP_PIECES_PER_ROW * r + 1. The height comes from game.stage,
// which must be set first.
void initStripItems()
{
    int32_t top = sceneryOf(game.stage).stripTop;
    for (int r = 0; r < STRIP_ROWS; ++r)
        for (int k = 1; k <= STRIP_PIECES_PER_ROW; ++k) {
            StripItem& item = world.stripItems[STRIP_PIECES_PER_ROW * r + k];
            item.x = float((k - 1) * 100);
            item.y = float(top + 6 * r);
            item.speed = float(1.0 + 0.2 * r);
        }
}

// Clears the tables first, then fills them, since weather and enemies go into slots emptied here.
// The hero's position must come before resetPlayState, and the pictures before the intro, which
// draws from them.
void loadStage(int mode)
{
    const StageInfo* info = stageInfo(game.stage);
    // Leaves before anything is changed, so the former play state stays as it was.
    if (!info)
        return;
    DisplayServices& d = display();
    d.setPages(1, 0);
    d.clearPage();
    // Must come before the weather, which draws its positions from this generator.
    d.seedRandom(d.timerSeconds());
    for (int i = 1; i <= EFFECT_SLOTS; ++i)
        world.effects[i].active = 0;
    for (int i = 1; i <= ENEMIES_CLEARED; ++i)
        world.enemies[i].active = 0;
    game.slowActive = game.slowTimer = 0;
    world.pickup.active = world.pickup.timer = 0;
    game.gameOver = 0;

    world.hero.facing = info->heroFacing;
    const Scenery& scenery = info->scenery;
    if (scenery.stripPlacedAtLoad)
        initStripItems();
    // Weather is left out at every detail level but FULL.
    if (scenery.weather && settings.detailLevel == DetailLevel::FULL)
        spawnWeather(*scenery.weather);
    world.foodFrame = info->foodFrame;
    world.foodPopFrame = info->foodPopFrame;
    placeEnemies(*info);
    game.gravity = GRAVITY;
    game.enemyPodGravity = ENEMY_POD_GRAVITY;
    world.hero.x = info->heroX;
    world.hero.y = info->heroY;
    loadStageFiles(*info);
    loadPalette(game.dataDir + settings.paletteFile);
    resetPlayState();
    StageFileRead map = readMapFile(mapFileName(game.stage));
    // A restart skips this block, so eaten food stays eaten, the decor keeps its places and no
    // card is shown. The map is read again in both cases.
    if (mode == LOAD_ENTER) {
        initDecorItems(scenery.decor);
        StageFileRead pickups = readPickupFile(pickupFileName(game.stage));
        // Does not return when the files fail, so the intro is reached only with data that matches
        // the catalogue.
        checkStageData(*info, map, pickups);
        showStageIntro(*info);
    }
}
