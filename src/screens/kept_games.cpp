// The recordings of the games that made the table, and of the last games played.
#include "screens/kept_games.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <span>
#include <system_error>

#include "platform/binary_io.h"
#include "platform/file_paths.h"
#include "screens/highscore_file.h"

namespace fs = std::filesystem;

namespace
{

// Moves the file named `from` over `to`; when there is none, `to` goes too, so a
// recording never stays beside an entry that is not its game.
void moveKept(const std::string& from, const std::string& to)
{
    std::string source = writePlace(from), target = writePlace(to);
    if (source.empty() || target.empty())
        return;
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(source, ec)))
        fs::rename(source, target, ec);
    else
        fs::remove(target, ec);
}

void keep(const std::string& name, std::span<const uint8_t> bytes)
{
    if (!writeFileBytes(name, bytes))
        std::fprintf(
            stderr, "niblo: the game's recording could not be kept in %s\n", writePlace(name).c_str());
}

bool keptThere(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::symlink_status(path, ec));
}

// The table's games from `rank` on move down with their entries, the last one's drops off.
void shiftKeptTable(int rank)
{
    for (int k = HIGHSCORE_SLOTS - 1; k >= rank; --k)
        moveKept(keptTableFile(k), keptTableFile(k + 1));
}

// The last games move one along, the oldest drops off.
void shiftKeptLast()
{
    for (int k = KEPT_LAST_GAMES - 1; k >= 1; --k)
        moveKept(keptLastFile(k), keptLastFile(k + 1));
}

} // namespace

std::string keptTableFile(int rank)
{
    return "data/table-" + std::to_string(rank) + ".rec";
}

std::string keptLastFile(int n)
{
    return "data/last-" + std::to_string(n) + ".rec";
}

void KeptGames::tableEntered(int rank)
{
    if (rank < 1 || rank > HIGHSCORE_SLOTS)
        return;
    recorder_.keepAtNextAnswer(shown_, [rank](std::vector<uint8_t> bytes) {
        shiftKeptTable(rank);
        keep(keptTableFile(rank), bytes);
    });
}

void KeptGames::gameEnded()
{
    recorder_.keepAtNextAnswer(shown_, [](std::vector<uint8_t> bytes) {
        shiftKeptLast();
        keep(keptLastFile(1), bytes);
    });
}

std::array<KeptGame, KEPT_GAME_ROWS> keptGames()
{
    static_assert(KEPT_GAME_ROWS == HIGHSCORE_SLOTS + KEPT_LAST_GAMES);
    std::array<KeptGame, KEPT_GAME_ROWS> games;
    const std::array<std::string, HIGHSCORE_FIELDS> fields = readHighscoreFile();
    auto where = [](const std::string& name) {
        std::string path = writePlace(name);
        return keptThere(path) ? path : std::string();
    };
    for (int rank = 1; rank <= HIGHSCORE_SLOTS; ++rank) {
        const size_t at = size_t(rank - 1);
        games[at] = { std::to_string(rank) + " " + fields[at] + " "
                + std::to_string(scoreOfText(fields[HIGHSCORE_SLOTS + at])),
            where(keptTableFile(rank)) };
    }
    for (int n = 1; n <= KEPT_LAST_GAMES; ++n)
        games[size_t(HIGHSCORE_SLOTS + n - 1)] = { "LAST " + std::to_string(n), where(keptLastFile(n)) };
    return games;
}
