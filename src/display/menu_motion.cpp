// The wave and the gliding cursor the menus share.
#include "display/menu_motion.h"

#include <algorithm>
#include <utility>

#include "platform/audio.h"
#include "platform/display_services.h"
#include "platform/scan_codes.h"
#include "state/counting.h"
#include "state/game_state.h"
#include "state/player_settings.h"

void stepMenuWave()
{
    game.animTick = stepThrough(game.animTick, 12);
    if (game.animTick == 10)
        game.wavePhase = cycle(game.wavePhase);
}

int32_t waveOffset(int32_t phase, int32_t other)
{
    constexpr int32_t OFFSETS[] = { -1, 0, 1, 0 };
    return phase >= 1 && phase <= 4 ? OFFSETS[phase - 1] : other;
}

bool pressedAfterGlide(GlideCursor& c, bool down, GlideKey key)
{
    if (!playerSettings.rememberTaps)
        return down;
    const auto k = size_t(key);
    bool began = down && !c.held[k];
    c.held[k] = down;
    // The mark is read and cleared in the same poll, so it holds a key back for one poll only.
    bool justActed = std::exchange(c.keptJustActed[k], false);
    if (c.moving == 0 && c.tapCount == 0)
        return down;
    // Only the start of a press is queued, so a key held through a whole glide counts once. With
    // 16 taps waiting, further ones are dropped.
    if (began && c.tapCount < c.tapped.size())
        c.tapped[c.tapCount++] = key;
    if (c.moving != 0)
        return down;
    // At least one tap waits here, so tapped[0] is valid. Two queued Downs come out as pressed,
    // up, pressed, which the caller sees as two presses.
    if (justActed || c.tapped[0] != key)
        return false;
    std::shift_left(c.tapped.begin(), c.tapped.begin() + std::ptrdiff_t(c.tapCount), 1);
    --c.tapCount;
    c.keptJustActed[k] = true;
    return true;
}

void forgetTaps(GlideCursor& c)
{
    c.tapCount = 0;
    c.keptJustActed = {};
}

bool steerGlideCursor(GlideCursor& c, int32_t lastRow)
{
    DisplayServices& d = display();
    // The key is polled before c.moving is tested, because the poll is what records taps made
    // during a glide.
    if (pressedAfterGlide(c, d.keyDown(scan::DOWN), GlideKey::DOWN) && c.moving == 0) {
        if (++c.selection > lastRow) {
            c.selection = lastRow;
            return false;
        }
        c.moving = 1, c.moveFrames = GLIDE_FRAMES, c.moveStep = GLIDE_STEP;
        audio().playSound(SoundId::MENU_CURSOR);
    }
    if (pressedAfterGlide(c, d.keyDown(scan::UP), GlideKey::UP) && c.moving == 0) {
        if (--c.selection < 1) {
            c.selection = 1;
            return false;
        }
        c.moving = 1, c.moveFrames = GLIDE_FRAMES, c.moveStep = -GLIDE_STEP;
        audio().playSound(SoundId::MENU_CURSOR);
    }
    // This also runs in the frame of the press, so the 25 steps of 0.4 end exactly 10 pixels on,
    // with moving back at 0.
    if (c.moving == 1) {
        c.cursorY += c.moveStep;
        if (--c.moveFrames < 1)
            c.moving = 0;
    }
    return true;
}
