#include "stages/stage_loading.h"

#include <cmath>

#include "display/image_file.h"
#include "display/palette.h"
#include "display/sheet_file.h"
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

void spawnWeather(int32_t stage)
{
    int32_t rightmost = stage == 4 ? 314 : 414;
    double driftBase = stage == 4 ? 2.0 : 1.0;
    for (int batch = 1; batch <= 3; ++batch)
        for (int i = 0; i < WEATHER_BATCH; ++i) {
            int32_t x = randomInt(5, rightmost);
            int32_t y = batch == 1 ? randomInt(1, 100) : batch == 2 ? randomInt(100, 199) : randomInt(1, 200);
            float drift = float(randomInt(1, 4) * 0.05 + driftBase);
            int32_t kind = batch == 3 ? FAR_WEATHER : WEATHER;
            int slot = spawnEffect(kind, float(x), float(y), 500, 0.0f, 0, drift);
            if (stage == 6 && slot != 0)
                world.effects[slot].homeX = x;
        }
}

void placeEnemies(const StageInfo& info)
{
    for (int i = 1; i <= info.enemyCount; ++i) {
        const EnemyStart& start = info.enemies[size_t(i - 1)];
        Enemy& e = world.enemies[i];
        e.x = start.x;
        e.y = start.y;
        e.look = start.look;
        e.speed = float(i * 0.04 + info.speedBase[size_t(start.look - 1)]);
        e.bounceSpeed = float(info.bounceSpeed[size_t(start.look - 1)]);
        e.active = 1;
        e.dir = 1;
        e.frame = 1;
        e.motion = EnemyMotion::CHASING;
        e.vy = 0.0f;
        e.behaviour = (game.stage == 5 || game.stage == 6) && start.look == 1 ? 2 : 1;
    }
}

void initDecorItems()
{
    if (game.stage == 2) {
        display().seedRandom(display().timerSeconds());
        for (int i = 1; i <= 5; ++i) {
            DecorItem& d = world.decorItems[i];
            d.y = float(randomInt(1, 170));
            d.x = float(randomInt(1, 310));
            int32_t s = randomInt(1, 3), f = randomInt(1, 2), l = randomInt(1, 2);
            d.layer = l;
            d.speed = float(s * 0.1 + 0.5);
            d.frame = f * 4 - 4;
        }
    }
    if (game.stage == 3) {
        const float startY[] = { 21.0f, -30.0f, -80.0f };
        for (int i = 1; i <= 3; ++i) {
            DecorItem& d = world.decorItems[i];
            d.x = 70.0f;
            d.riseSpeed = float(randomInt(1, 3) * 0.1 + 0.2);
            d.frame = 37;
            d.y = startY[i - 1];
        }
    }
}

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
    loadLayer(info.layer1, bgLayer1.span(), 319, 199);
    loadLayer(info.layer2, bgLayer2.span(), 319, 73);
    loadLayer(info.layer3, bgLayer3.span(), 319, 199);
    if (info.frontImage)
        loadLayer(info.frontImage, frontImage.span(), info.frontRight, info.frontBottom);
}

// The first scroll from the hero's start height.
int32_t startScrollY(float heroY)
{
    if (heroY <= 70)
        return -29;
    if (heroY < float(game.scrollLimitY + 100))
        return int32_t(std::nearbyint(heroY - 100.0f));
    return game.scrollLimitY;
}

void resetPlayState()
{
    game.scrollLimitY = 90;
    game.lastLevelRow = 6;
    game.bgScrollLimitY = 74;
    game.podCount = { 0, 0 };
    game.podFrame = { 16, 16 };
    game.clearTimer = 0;
    game.stageCleared = 0;
    Hero& hero = world.hero;
    hero.inPlay = 1;
    hero.deathTimer = 0;
    hero.walkSpeed = 0.8f;
    hero.frame = 1;
    hero.motion = WALKING;
    hero.vy = 0.0f;
    game.scrollY = startScrollY(hero.y);
}

} // namespace

void initStripItems()
{
    int base = game.stage == 3 ? 28 : 0;
    for (int r = 0; r <= 7; ++r)
        for (int k = 1; k <= 5; ++k) {
            StripItem& item = world.stripItems[5 * r + k];
            item.x = float((k - 1) * 100);
            item.y = float(102 + base + 6 * r);
            item.speed = float(1.0 + 0.2 * r);
        }
}

void loadStage(int mode)
{
    const StageInfo* info = stageInfo(game.stage);
    if (!info)
        return;
    DisplayServices& d = display();
    d.setPages(1, 0);
    d.clearPage();
    d.seedRandom(d.timerSeconds());
    for (int i = 1; i <= EFFECT_SLOTS; ++i)
        world.effects[i].active = 0;
    for (int i = 1; i <= 5; ++i)
        world.enemies[i].active = 0;
    game.slowActive = game.slowTimer = 0;
    world.pickup.active = world.pickup.timer = 0;
    game.gameOver = 0;

    world.hero.facing = info->heroFacing;
    game.expectedMapSum = info->expectedMapSum;
    game.expectedFoodCount = info->expectedFoodCount;
    if (game.stage == 3)
        initStripItems();
    if ((game.stage == 4 || game.stage == 6) && settings.detailLevel == 1)
        spawnWeather(game.stage);
    world.foodFrame = info->foodFrame;
    world.foodPopFrame = info->foodPopFrame;
    placeEnemies(*info);
    game.gravity = 0.02f;
    game.enemyPodGravity = 0.015f;
    world.hero.x = info->heroX;
    world.hero.y = info->heroY;
    loadStageFiles(*info);
    loadPalette(game.dataDir + settings.paletteFile);
    resetPlayState();
    readMapFile(mapFileName(game.stage));
    if (mode == LOAD_ENTER) {
        initDecorItems();
        readPickupFile(pickupFileName(game.stage));
        checkStageData();
        showStageIntro();
    }
}
