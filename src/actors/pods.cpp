// The jumping pods: the pod rule, the hero's ride and stepping off, the pods'
// frames and their drawing.
#include "actors/pods.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "actors/hero.h"
#include "actors/rules.h"
#include "actors/walking.h"
#include "display/palette.h"
#include "display/sprite_frames.h"
#include "platform/display_services.h"
#include "platform/scan_codes.h"
#include "state/game_state.h"
#include "state/pictures.h"

namespace
{

constexpr int32_t LAST_POD_FRAME = 39;
constexpr float RIGHT_POD_X = 288;
constexpr int32_t POD_ABOVE_LAST_LEVEL = 40;
constexpr int MARKER_Y = 11;
constexpr int MARKER_MARGIN = 1;
constexpr int MARKER_ROWS = 5;

// The pod rule: each contact turns this pod one colour on and the other back to
// brown; a contact on red kills. False when it killed.
bool podContact(Hero& hero, FrameRecord& frame)
{
    for (int side : { 0, 1 }) {
        bool here = side == 0 ? hero.x < POD_SIDE_X : hero.x > POD_SIDE_X;
        if (!here)
            continue;
        int32_t& count = game.podCount[size_t(side)];
        if (count == int32_t(PodColour::RED)) {
            loseLife(side == 0 ? Facing::RIGHT : Facing::LEFT);
            return false;
        }
        constexpr SoundId BOUNCES[] = { SoundId::BOUNCE_BROWN, SoundId::BOUNCE_BLUE, SoundId::BOUNCE_YELLOW };
        frame.sound(BOUNCES[std::clamp(count, 0, 2)]);
        count = std::min(count + 1, int32_t(PodColour::RED));
        game.podCount[size_t(1 - side)] = int32_t(PodColour::BROWN);
    }
    hero.frame = mainFrames::FALLING;
    hero.motion = HeroMotion::BOUNCING;
    hero.vy = HERO_BOUNCE_SPEED;
    return true;
}

// Rising past a walking line with the arrow toward the stage held, the hero steps
// onto that level.
void stepOff(Hero& hero, FrameRecord& frame)
{
    bool right = frame.keyDown(scan::RIGHT), left = frame.keyDown(scan::LEFT);
    bool onLeft = hero.x < POD_SIDE_X;
    bool onRight = hero.x > POD_SIDE_X;
    if (!((onLeft && right && !left) || (onRight && left && !right)))
        return;
    for (int32_t level = 0; level <= game.lastLevelRow; ++level) {
        if (std::fabs(hero.y - float(TILE_HEIGHT * level)) >= STEP_OFF_WINDOW)
            continue;
        hero.y = float(TILE_HEIGHT * level + 1);
        hero.motion = HeroMotion::WALKING;
        hero.facing = onLeft ? Facing::RIGHT : Facing::LEFT;
        hero.x = onLeft ? STEP_OFF_LEFT_X : STEP_OFF_RIGHT_X;
        frame.sound(SoundId::STEP_OFF);
        return;
    }
}

void ride(Hero& hero, FrameRecord& frame)
{
    hero.frame = rideFrame(hero.y, hero.vy);
    hero.vy -= game.gravity;
    hero.y -= hero.vy;
    if (hero.y > float(game.scrollLimitY + POD_CONTACT_BELOW_LIMIT))
        hero.motion = HeroMotion::POD_CONTACT;
    if (hero.vy > 0)
        stepOff(hero, frame);
}

// The springy pad of the pod at rest in a colour, its first drawn rows: the part
// that shows the colour, small enough for the status line.
std::vector<uint8_t> podMarker(int32_t colour)
{
    ImageView pod = frameImage(baseSheet, baseFrames::POD_AT_REST + baseFrames::POD_COLOUR_STEP * colour);
    if (!pod.valid())
        return {};
    int width = pod.width(), height = pod.height();
    const uint8_t* pixels = pod.pixels();
    int top = 0;
    while (top < height
        && std::all_of(pixels + top * width, pixels + (top + 1) * width, [](uint8_t p) { return p == 0; }))
        ++top;
    int rows = std::min(MARKER_ROWS, height - top);
    std::vector<uint8_t> marker(imageBytes(width, rows));
    marker[0] = uint8_t(imageHeaderWord(width)), marker[1] = uint8_t(imageHeaderWord(width) >> 8);
    marker[2] = uint8_t(rows), marker[3] = uint8_t(rows >> 8);
    std::copy(pixels + top * width, pixels + (top + rows) * width, marker.begin() + IMAGE_HEADER_BYTES);
    return marker;
}

// Light on a dark rim, readable over any sky, whatever the palette.
void drawSymbol(int left, const PodSymbol& symbol, uint8_t light, uint8_t dark)
{
    Page& page = display().workPage();
    auto lit = [&symbol](int x, int y) {
        return x >= 0 && y >= 0 && x < POD_SYMBOL_WIDTH && y < POD_SYMBOL_HEIGHT
            && symbol[size_t(y)][size_t(x)] == '#';
    };
    for (int y = -1; y <= POD_SYMBOL_HEIGHT; ++y)
        for (int x = -1; x <= POD_SYMBOL_WIDTH; ++x) {
            bool rim = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    rim = rim || lit(x + dx, y + dy);
            if (rim)
                page[size_t((MARKER_Y + y) * SCREEN_WIDTH + left + x)] = lit(x, y) ? light : dark;
        }
}

} // namespace

const PodSymbol& podSymbol(int32_t colour)
{
    // The safe landings left, counted down; a cross where the next one kills.
    static constexpr std::array<PodSymbol, 4> SYMBOLS { {
        { "###", "..#", ".##", "..#", "###" },
        { "###", "..#", "###", "#..", "###" },
        { ".#.", "##.", ".#.", ".#.", "###" },
        { "#.#", "#.#", ".#.", "#.#", "#.#" },
    } };
    return SYMBOLS[size_t(std::clamp(colour, 0, int32_t(PodColour::RED)))];
}

void drawPodMarkers()
{
    const ShownColours shown = display().shownColours();
    const uint8_t light = nearestPaletteEntry(shown, 0xFFFFFF, 1);
    const uint8_t dark = nearestPaletteEntry(shown, 0x000000, 1);
    for (int side : { 0, 1 }) {
        int32_t colour = std::clamp(game.podCount[size_t(side)], 0, int32_t(PodColour::RED));
        std::vector<uint8_t> marker = podMarker(colour);
        ImageView view { marker.data(), marker.size() };
        int x = side == 0 ? MARKER_MARGIN : SCREEN_WIDTH - MARKER_MARGIN - view.width();
        display().putImage(float(x), float(MARKER_Y), view, PutMode::TRANSPARENT);
        // Toward the middle of the screen, clear of the marker and its rim.
        int symbolX = side == 0 ? x + view.width() + 2 : x - 2 - POD_SYMBOL_WIDTH;
        drawSymbol(symbolX, podSymbol(colour), light, dark);
    }
}

bool rideHeroPod(Hero& hero, FrameRecord& frame)
{
    if (hero.motion == HeroMotion::POD_CONTACT && !podContact(hero, frame))
        return false;
    if (hero.motion == HeroMotion::BOUNCING)
        ride(hero, frame);
    return true;
}

void updatePods()
{
    for (int side : { 0, 1 })
        game.podFrame[size_t(side)] += baseFrames::POD_COLOUR_STEP * game.podCount[size_t(side)];
}

void drawPods()
{
    float y = float(game.lastLevelRow * TILE_HEIGHT - game.scrollY - POD_ABOVE_LAST_LEVEL);
    for (int side : { 0, 1 }) {
        int32_t frame = game.podFrame[size_t(side)];
        if (frame >= 1 && frame <= LAST_POD_FRAME)
            display().putImage(
                side == 0 ? 0 : RIGHT_POD_X, y, frameImage(baseSheet, frame), PutMode::TRANSPARENT);
    }
}
