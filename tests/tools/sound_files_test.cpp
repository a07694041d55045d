// The shipped sounds: every effect and piece is there, reads back, keeps to its
// length and loudness, and every theme loops without a seam.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "platform/audio.h"
#include "platform/binary_io.h"
#include "sound/levels.h"
#include "sound/music_render.h"
#include "sound/sound_build.h"
#include "sound/wav_file.h"
#include "support/decoded_music.h"
#include "support/test_support.h"

namespace
{

const std::vector<std::string> EFFECTS
    = { "eat", "eat2", "eat3", "eat4", "bounce-brown", "bounce-blue", "bounce-yellow", "step-off", "fall",
          "bite", "death", "pickup-appears", "pickup-skip", "pickup-500", "pickup-1000", "pickup-slow",
          "pickup-life", "stage-clear", "menu-cursor", "menu-select", "grid-letter", "highscore-entered" };

struct PieceRule {
    const char* name;
    bool loops;
    double shortest, longest; // seconds
};

const std::vector<PieceRule> PIECES = {
    { "menu", true, 30, 90 },
    { "world1", true, 45, 90 },
    { "world2", true, 45, 90 },
    { "world3", true, 45, 90 },
    { "ending", true, 30, 90 },
    { "stage-card", false, 2, 4 },
    { "game-over", false, 3, 5 },
};

// How far decoding may move a level from the one the builder set.
constexpr double DECODED_RMS_TOLERANCE_DB = 1;
// Vorbis may lift a peak a little above the one encoded, never near full scale.
constexpr double DECODED_PEAK_DB = -1;
// How far under the top of its band nothing of a piece may sound: a doubling by
// repeated samples leaves about 20 dB, the decoder's rounding about 50.
constexpr double MIN_BAND_GAP_DB = 40;

std::optional<WavSound> effect(const std::string& name)
{
    return readWav(readFileBytes(gameFile("data/sound/" + name + ".wav")));
}

bool clipped(const std::vector<int16_t>& pcm)
{
    return std::any_of(pcm.begin(), pcm.end(), [](int16_t s) { return s >= 32767 || s <= -32767; });
}

std::string sourceText(const std::string& name)
{
    std::ifstream in(std::string(NIBLO_SOURCE_DIR) + "/assets/sound/" + name + ".txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Upward zero crossings a second, over [from, to) seconds: a rough pitch.
double crossingRate(const WavSound& sound, double from, double to)
{
    size_t a = size_t(from * sound.rate), b = std::min(sound.samples.size(), size_t(to * sound.rate));
    int count = 0;
    for (size_t n = a + 1; n < b; ++n)
        count += sound.samples[n - 1] < 0 && sound.samples[n] >= 0;
    return count / (to - from);
}

// The power of the piece's mono sum in [low, high) Hz, over blocks of 2048 frames
// spread through it, through a Hann window.
double bandPower(const Decoded& piece, double low, double high)
{
    constexpr size_t BLOCK = 2048, BLOCKS = 6;
    const double pi = 3.141592653589793;
    size_t frames = piece.pcm.size() / 2;
    double power = 0;
    for (size_t b = 0; b < BLOCKS && frames > BLOCK; ++b) {
        size_t at = (frames - BLOCK) * (2 * b + 1) / (2 * BLOCKS);
        std::vector<double> x(BLOCK);
        for (size_t n = 0; n < BLOCK; ++n)
            x[n] = (piece.pcm[2 * (at + n)] + piece.pcm[2 * (at + n) + 1]) / 65536.0
                * (0.5 - 0.5 * std::cos(2 * pi * double(n) / BLOCK));
        for (size_t k = size_t(low * BLOCK / piece.rate);
             k < size_t(high * BLOCK / piece.rate) && k < BLOCK / 2; ++k) {
            double re = 0, im = 0;
            for (size_t n = 0; n < BLOCK; ++n) {
                double phase = 2 * pi * double(k * n % BLOCK) / BLOCK;
                re += x[n] * std::cos(phase);
                im -= x[n] * std::sin(phase);
            }
            power += re * re + im * im;
        }
    }
    return power;
}

} // namespace

TEST(SoundFiles, EveryEffectIsShortMonoUnclippedAndAtTheEffectLevel)
{
    for (const std::string& name : EFFECTS) {
        std::optional<WavSound> sound = effect(name);
        ASSERT_TRUE(sound) << name;
        EXPECT_EQ(sound->rate, 22050) << name;
        EXPECT_EQ(sound->channels, 1) << name;
        double seconds = double(sound->samples.size()) / sound->rate;
        EXPECT_LT(seconds, 1.0) << name;
        EXPECT_GT(seconds, 0.02) << name;
        EXPECT_FALSE(clipped(sound->samples)) << name;
        std::vector<float> samples(sound->samples.begin(), sound->samples.end());
        for (float& s : samples)
            s /= 32768;
        EXPECT_LE(decibels(peakOf(samples)), EFFECT_CEILING_DB + 0.01) << name;
        EXPECT_NEAR(decibels(gatedRms(samples, 1)), EFFECT_RMS_DB, 1) << name;
        // Silence at both ends: an effect cut off short would click.
        EXPECT_LE(std::abs(sound->samples.front()), 64) << name;
        EXPECT_LE(std::abs(sound->samples.back()), 64) << name;
    }
}

TEST(SoundFiles, QuickBitesAndBrighterPodsRiseInPitch)
{
    // Each list in the order its pitch must rise; the window skips each sound's
    // first noise and slide, and ends before the yellow pod's alarm.
    std::vector<std::vector<std::string>> rising
        = { { "eat", "eat2", "eat3", "eat4" }, { "bounce-brown", "bounce-blue", "bounce-yellow" } };
    std::vector<std::pair<double, double>> windows = { { 0.015, 0.06 }, { 0.06, 0.13 } };
    for (size_t list = 0; list < rising.size(); ++list)
        for (size_t k = 1; k < rising[list].size(); ++k) {
            std::optional<WavSound> lower = effect(rising[list][k - 1]), higher = effect(rising[list][k]);
            ASSERT_TRUE(lower && higher) << rising[list][k];
            auto [from, to] = windows[list];
            EXPECT_LT(crossingRate(*lower, from, to), crossingRate(*higher, from, to))
                << rising[list][k - 1] << " < " << rising[list][k];
        }
}

TEST(SoundFiles, EveryPieceDecodesToItsLengthUnclippedAtTheMusicLevel)
{
    for (const PieceRule& rule : PIECES) {
        Decoded piece = decodeOgg(gameFile(std::string("data/sound/") + rule.name + ".ogg"));
        ASSERT_EQ(piece.channels, 2) << rule.name;
        EXPECT_EQ(piece.rate, 44100) << rule.name << ": the window's rate, so that it resamples nothing";
        double seconds = double(piece.pcm.size()) / 2 / piece.rate;
        EXPECT_GE(seconds, rule.shortest) << rule.name;
        EXPECT_LE(seconds, rule.longest) << rule.name;
        EXPECT_FALSE(clipped(piece.pcm)) << rule.name;
        std::vector<float> samples = piece.samples();
        EXPECT_LE(decibels(peakOf(samples)), DECODED_PEAK_DB) << rule.name;
        EXPECT_NEAR(decibels(gatedRms(samples, 2)), MUSIC_RMS_DB, DECODED_RMS_TOLERANCE_DB) << rule.name;
        double mean = 0;
        for (float s : samples)
            mean += s / double(samples.size());
        EXPECT_LT(std::abs(mean), 0.002) << rule.name << ": no offset";
        Song song = parseSong(sourceText(rule.name), rule.name);
        EXPECT_EQ(song.loop, rule.loops) << rule.name;
        if (rule.loops) {
            EXPECT_EQ(piece.pcm.size() / 2, 2 * periodFrames(song))
                << rule.name << ": one whole pass, every sample";
        }
    }
}

// The game over's screen starts the menu's theme after a count of frames: the
// jingle must have ended by then, and not long before, or silence comes back.
TEST(SoundFiles, TheGameOverJingleEndsJustBeforeItsScreenMovesOn)
{
    Decoded piece = decodeOgg(gameFile("data/sound/game-over.ogg"));
    ASSERT_GT(piece.rate, 0);
    double seconds = double(piece.pcm.size()) / 2 / piece.rate;
    double slot = GAME_OVER_JINGLE_FRAMES / 60.0;
    EXPECT_LE(seconds, slot);
    EXPECT_GT(seconds, slot - 0.25);
}

TEST(SoundFiles, NoPieceSoundsAboveItsOwnBand)
{
    // Made at 22,050 Hz and stored at 44,100: whatever lies above 11 kHz is an
    // image of the band below, left by the doubling.
    for (const PieceRule& rule : PIECES) {
        Decoded piece = decodeOgg(gameFile(std::string("data/sound/") + rule.name + ".ogg"));
        ASSERT_EQ(piece.channels, 2) << rule.name;
        double below = bandPower(piece, 5500, 10500), above = bandPower(piece, 11500, 22050);
        ASSERT_GT(below, 0) << rule.name;
        EXPECT_GT(10 * std::log10(below / std::max(above, 1e-30)), MIN_BAND_GAP_DB) << rule.name;
    }
}

TEST(SoundFiles, EveryThemeRunsOnFromItsLastSampleIntoItsFirst)
{
    for (const PieceRule& rule : PIECES) {
        if (!rule.loops)
            continue;
        Decoded piece = decodeOgg(gameFile(std::string("data/sound/") + rule.name + ".ogg"));
        ASSERT_EQ(piece.channels, 2) << rule.name;
        std::vector<float> s = piece.samples();
        size_t frames = s.size() / 2;
        ASSERT_GT(frames, 4000u) << rule.name;
        for (size_t c = 0; c < 2; ++c) {
            auto at = [&](size_t frame) { return s[(frame % frames) * 2 + c]; };
            // The largest step between neighbours within 5 ms on either side of
            // the seam, then the step across it.
            size_t near = 110;
            float around = 0;
            for (size_t k = 1; k < near; ++k)
                around = std::max(
                    { around, std::abs(at(k) - at(k - 1)), std::abs(at(frames - k) - at(frames - k - 1)) });
            float seam = std::abs(at(0) - at(frames - 1));
            EXPECT_LE(seam, around) << rule.name << " channel " << c;
            EXPECT_LT(seam, 0.05f) << rule.name << " channel " << c;
        }
    }
}

TEST(SoundFiles, TheSoundFolderHoldsTheWholeListAndStaysSmall)
{
    std::uintmax_t bytes = 0;
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(gameFile("data/sound"))) {
        bytes += entry.file_size();
        ++files;
    }
    EXPECT_EQ(files, EFFECTS.size() + PIECES.size());
    EXPECT_LT(bytes, 4u << 20);
}
