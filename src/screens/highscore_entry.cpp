// The offer at the end of a game: the Y/N question, the new entry, the file.
#include "screens/highscore_entry.h"

#include <cstdio>

#include "display/backdrop.h"
#include "display/font.h"
#include "display/frame_loop.h"
#include "platform/audio.h"
#include "platform/display_services.h"
#include "platform/file_paths.h"
#include "platform/run_keeper.h"
#include "platform/scan_codes.h"
#include "screens/name_grid.h"
#include "screens/sub_screens.h"
#include "state/active_screen.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/world_records.h"

int32_t insertionRank(const HighscoreScores& scores, int32_t newScore)
{
    // Only the fourth decides whether it enters: the file is not checked for order.
    if (newScore <= scores[HIGHSCORE_SLOTS - 1])
        return 0;
    for (int32_t k = 1; k <= HIGHSCORE_SLOTS; ++k)
        if (newScore > scores[size_t(k - 1)])
            return k;
    return 0;
}

void insertEntry(
    HighscoreNames& names, HighscoreScores& scores, int32_t rank, const std::string& name, int32_t score)
{
    for (int32_t k = HIGHSCORE_SLOTS - 1; k >= rank; --k) {
        names[size_t(k)] = names[size_t(k - 1)];
        scores[size_t(k)] = scores[size_t(k - 1)];
    }
    names[size_t(rank - 1)] = name;
    scores[size_t(rank - 1)] = score;
}

namespace
{

// Y or N; N wins when both are held.
bool playerWantsEntry()
{
    activeScreen = ScreenName::HIGHSCORE_PROMPT;
    DisplayServices& d = display();
    audio().playMusic(MusicId::MENU);
    d.clearPage();
    loadBackdrop(TEXT_SCREEN_PICTURE);
    waitWhileAnyDown({ scan::Y });
    YesNoAsked asked;
    for (;;) {
        d.setPages(1, 0);
        d.clearPage();
        d.putImage(0, 0, bgLayer1.view(), PutMode::OPAQUE);
        drawTextAt(60, 93, "ENTER HIGHSCORE(Y/N)?");
        if (d.keyDown(scan::N))
            return false;
        showFrame();
        if (d.keyDown(scan::Y))
            return true;
    }
}

} // namespace

void offerHighscoreEntry()
{
    if (game.practice != 0)
        return;
    const std::array<std::string, HIGHSCORE_FIELDS> fields = readHighscoreFile(game.dataDir + HIGHSCORE_FILE);
    HighscoreNames names;
    HighscoreScores scores;
    for (size_t k = 0; k < HIGHSCORE_SLOTS; ++k) {
        names[k] = fields[k];
        scores[k] = scoreOfText(fields[HIGHSCORE_SLOTS + k]);
    }
    const int32_t newScore = world.hero.score;
    const int32_t rank = insertionRank(scores, newScore);
    if (rank == 0 || !playerWantsEntry())
        return;
    insertEntry(names, scores, rank, enterPlayerName(), newScore);
    // A file that cannot be written keeps its old table; the game goes on, and
    // the player is told, with the table as it would have been.
    const std::string file = game.dataDir + HIGHSCORE_FILE;
    const bool saved = writeHighscoreFile(names, scores, file);
    audio().playSound(SoundId::HIGHSCORE_ENTERED);
    if (saved && runKeeper())
        runKeeper()->tableEntered(rank);
    if (saved) {
        showHighscores();
        return;
    }
    const std::string where = writePlace(file);
    if (where.empty())
        std::fprintf(
            stderr, "niblo: the highscore table could not be saved: the game has no folder to write in\n");
    else
        std::fprintf(stderr, "niblo: the highscore table could not be saved to %s\n", where.c_str());
    std::array<std::string, HIGHSCORE_FIELDS> entered;
    for (size_t k = 0; k < HIGHSCORE_SLOTS; ++k) {
        entered[k] = names[k];
        entered[HIGHSCORE_SLOTS + k] = std::to_string(scores[k]);
    }
    showUnsavedHighscores(entered, where);
}
