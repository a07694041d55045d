// The sound folder: effects rendered to WAV, pieces rendered and encoded to Ogg.
#include "sound_build.h"

#include <algorithm>

#include "effect_source.h"
#include "levels.h"
#include "music_render.h"
#include "ogg_file.h"
#include "resample.h"
#include "source_text.h"
#include "wav_file.h"

namespace
{

namespace fs = std::filesystem;

// Vorbis quality 0.35 keeps a minute of stereo near 300 kB.
constexpr float MUSIC_QUALITY = 0.35f;
// The music's band: it is made at 22,050 Hz, and the doubling filters above this.
constexpr double MUSIC_TOP_KHZ = 11;
// In seconds, and exclusive: an effect of exactly this length is refused.
constexpr double LONGEST_EFFECT = 1;

// An FNV-1a hash, so a piece gets the same seed on each build and another one when its file is
// renamed. The cast to uint8_t keeps the result the same whether char is signed or not.
uint32_t seedOf(const std::string& name)
{
    uint32_t seed = 2166136261u;
    for (char c : name)
        seed = (seed ^ uint8_t(c)) * 16777619u;
    return seed;
}

void addEffects(const fs::path& file, std::vector<SoundFile>& out)
{
    for (const Effect& effect : parseEffects(readSourceText(file), file.filename().string())) {
        std::vector<float> samples = renderEffect(effect);
        removeDrift(samples, 1, true);
        if (double(samples.size()) >= LONGEST_EFFECT * SAMPLE_RATE)
            throw BuildError { file.filename().string() + ": effect '" + effect.name
                + "' lasts a second or more" };
        // Scaling comes first and may leave peaks up to -3 + 3 = 0 dB; the limiter then bends them
        // under the -3 dB ceiling.
        scaleToLoudness(samples, 1, EFFECT_RMS_DB, EFFECT_CEILING_DB + EFFECT_MOST_BEND_DB);
        softLimit(samples, EFFECT_KNEE_DB, EFFECT_CEILING_DB);
        out.push_back({ effect.name + ".wav", encodeWav(toPcm16(samples), SAMPLE_RATE, 1) });
    }
}

void addPiece(const fs::path& file, std::vector<SoundFile>& out)
{
    std::string name = file.stem().string();
    Song song = parseSong(readSourceText(file), file.filename().string());
    std::vector<float> samples = renderSong(song, seedOf(name));
    scaleToLoudness(samples, 2, MUSIC_RMS_DB, MUSIC_CEILING_DB + MUSIC_MOST_BEND_DB);
    softLimit(samples, MUSIC_KNEE_DB, MUSIC_CEILING_DB);
    // Told whether the piece loops, so that the filter wraps round the seam. From here on the
    // samples are at MUSIC_FILE_RATE, the rate the encoder must be given.
    samples = doubleRate(samples, 2, song.loop);
    out.push_back(
        { name + ".ogg", encodeOggVorbis(samples, 2, MUSIC_FILE_RATE, MUSIC_QUALITY, MUSIC_TOP_KHZ, name) });
}

} // namespace

std::vector<SoundFile> buildSounds(const fs::path& soundSources)
{
    std::vector<fs::path> pieces;
    // The effects file is left out because it holds many sounds and has its own reader.
    for (const fs::directory_entry& entry : fs::directory_iterator(soundSources))
        if (entry.path().extension() == ".txt" && entry.path().stem() != "effects")
            pieces.push_back(entry.path());
    // A directory is listed in no guaranteed order; sorting makes the result's order repeatable.
    std::sort(pieces.begin(), pieces.end());
    std::vector<SoundFile> out;
    addEffects(soundSources / "effects.txt", out);
    for (const fs::path& piece : pieces)
        addPiece(piece, out);
    return out;
}
