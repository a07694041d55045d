// The sound sources' readers and the builder's synthesizer: every malformed source
// is a clear build error, and what the synthesizer makes holds together.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "art_kit.h"
#include "palette_source.h"
#include "sound/drums.h"
#include "sound/effect_source.h"
#include "sound/music_render.h"
#include "sound/sound_build.h"
#include "sound/sound_words.h"
#include "sound/wav_file.h"
#include "support/test_support.h"

namespace
{

struct BadSource {
    std::string text;
    const char* says; // a part of the error message
};

// The message of the BuildError that parsing `text` raises; "" when it parses.
template <typename Parse> std::string errorOf(Parse parse, const std::string& text)
{
    // Only BuildError is caught. Anything else a parser throws escapes and fails the test that
    // called it.
    try {
        parse(text, "test.txt");
    } catch (const BuildError& error) {
        return error.message;
    }
    // An empty message stands for success, so the tests for good sources compare with "".
    return "";
}

std::string parsedEffects(const std::string& text)
{
    return errorOf([](const std::string& t, const std::string& f) { parseEffects(t, f); }, text);
}

std::string parsedSong(const std::string& text)
{
    return errorOf([](const std::string& t, const std::string& f) { parseSong(t, f); }, text);
}

std::string sourceText(const std::string& name)
{
    // A file that cannot be opened gives an empty string here, not an error, so callers have to
    // check the size.
    std::ifstream in(std::string(NIBLO_SOURCE_DIR) + "/assets/sound/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A song's head: one lead and one drum channel, bars of 4 x 4 steps.
const std::string HEAD = "tempo 120\nbar 4 4\nchannel lead square\nchannel kit drums\n";
// Sixteen steps, exactly one bar of HEAD's 4 x 4. Changing the count breaks the cases that need
// whole bars.
const std::string BAR = "  C4 - . . E4 . . . G4 - - - . . . .\n";

} // namespace

TEST(SoundSources, NotesAreNamedFromMiddleC)
{
    // An octave is 12 notes and C4 is 60, so F#5 is 60 + 12 + 6 = 78. B#3 is 48 + 11 + 1 = 60: a
    // sharp may carry into the next octave. C-1 and G9 are the two ends, 0 and 127.
    std::vector<std::pair<std::string, double>> good = { { "C4", 60 }, { "A4", 69 }, { "F#5", 78 },
        { "Bb3", 58 }, { "C-1", 0 }, { "G9", 127 }, { "B#3", 60 } };
    for (const auto& [word, expected] : good) {
        double note = -1;
        EXPECT_TRUE(parseNote(word, note)) << word;
        EXPECT_EQ(note, expected) << word;
    }
    // An octave is required, so "Cb" fails as "C" does. C10 would be 132 and C-2 would be -12,
    // both outside 0 to 127.
    for (const char* word : { "H4", "C", "c4", "C10", "C#", "C-2", "Cb", "4C", "" }) {
        double note = 0;
        EXPECT_FALSE(parseNote(word, note)) << word;
    }
    EXPECT_NEAR(noteFrequency(69), 440, 1e-9);
    EXPECT_NEAR(noteFrequency(81), 880, 1e-9);
}

TEST(SoundSources, MalformedEffectsAreBuildErrorsNamingTheLine)
{
    const std::string ok = "effect a\n  square notes C5 len 0.1\n";
    std::vector<BadSource> cases = {
        { "  square notes C5 len 0.1\n", "line 1: a layer before the first" },
        { "effect a\n", "has no layer" },
        { "effect a\neffect b\n  sine\n", "line 2: effect 'a' has no layer" },
        { "effect a\n  square notes H4\n", "line 2: notes: no note" },
        { "effect a\n  square len abc\n", "len: 'abc' is not a number" },
        { "effect a\n  square len nan\n", "is not a number" },
        { "effect a\n  square len 1e999\n", "is not a number" },
        { "effect a\n  square len 5\n", "outside" },
        { "effect a\n  square duty 1\n", "duty: 1 is outside" },
        { "effect a\n  square env 0.1 0.1\n", "missing sustain" },
        { "effect a\n  square frobnicate 1\n", "unknown key 'frobnicate'" },
        { "effect a\n  drums\n", "starts with its wave" },
        { "effect a\n  kazoo\n", "starts with its wave" },
        { (ok + "effect a\n  sine\n"), "line 3: effect 'a' named twice" },
        { "effect b like a transpose 2\n", "no effect named 'a'" },
        { (ok + "effect b like a\n"), "missing transpose" },
        { (ok + "effect b like a transpose 2.5\n"), "not a whole number" },
        { (ok + "effect b like a octave 2\n"), "followed by 'transpose N'" },
        { (ok + "effect b like a transpose 2\n  sine\n"), "no layers of its own" },
        { (ok + "effect b as a\n"), "'like OTHER transpose N'" },
    };
    for (const BadSource& bad : cases) {
        std::string message = parsedEffects(bad.text);
        EXPECT_NE(message.find(bad.says), std::string::npos) << bad.text << "\nsaid: " << message;
        // rfind from position 0 can match only at the start, so the message has to begin with the
        // file's name.
        EXPECT_EQ(message.rfind("test.txt", 0), 0u) << message;
    }
    // The good counterpart: it shows that `ok` itself parses, so the failures above come from what
    // was added, and that a negative transpose and a trailing remark are accepted.
    EXPECT_EQ(parsedEffects(ok + "effect b like a transpose -3 # lower\n"), "");
}

TEST(SoundSources, MalformedSongsAreBuildErrorsNamingTheLine)
{
    // HEAD takes four lines, so the pattern's own line is 5 and its first row of steps is 6.
    const std::string pattern = HEAD + "pattern p lead\n" + BAR;
    // The number after a pattern's channel stretches each written step. "k k k" at 16 makes 48
    // steps, three bars, which p's two bars cannot fill evenly. In the last case two steps at 64
    // fill one bar of 16 x 8; twenty such bars are 320 beats, at 30 a minute 640 seconds, just
    // over the limit.
    std::vector<BadSource> cases = {
        { "pattern p lead\n", "no channel named 'lead'" },
        { (HEAD + "pattern p lead\n  C4 - - H9\n"), "'H9' is not a step" },
        { (HEAD + "pattern p kit\n  k . x .\n"), "'x' is not a step (drums" },
        { (HEAD + "pattern p lead\n  C4 . - .\n"), "'-' after a rest" },
        { (HEAD + "pattern p lead\npattern q lead\n"), "line 6: pattern 'p' has no step" },
        { (HEAD + "pattern p lead\n"), "pattern 'p' has no step" },
        { (HEAD + "pattern p lead\n  C4 . . .\nsection s p\norder s\n"), "not whole bars of 16" },
        { (pattern + "section s p\n"), "no 'order' line" },
        { (pattern + "section s p\norder s t\n"), "no section named 't'" },
        { (pattern + "section s q\n"), "no pattern named 'q'" },
        { (pattern + "section s\n"), "at least one pattern" },
        { (pattern + "section s p p\n"), "two patterns for channel 'lead'" },
        { (pattern + "section s p+x\n"), "PATTERN+N" },
        { (pattern + "section s p\nsection s p\n"), "section 's' named twice" },
        { (pattern + "pattern p lead\n"), "named twice" },
        { (HEAD + "pattern p lead\n" + BAR + BAR + "pattern q kit 16\n  k k k\nsection s q p\n"),
            "'p' does not repeat evenly" },
        { (HEAD + "pattern p lead 2 x\n"), "unexpected 'x'" },
        { (HEAD + "pattern p lead 0\n"), "outside" },
        { "tempo 1000\n", "tempo: 1000 is outside" },
        { "bar 4\n", "missing steps in a beat" },
        { "swing -1\n", "outside" },
        { "channel lead square\nchannel lead sine\n", "channel 'lead' named twice" },
        { "channel lead kazoo\n", "a channel's wave" },
        { "channel lead square echo 0 0.5 0.5\n", "echo steps" },
        { "channel lead square pan 2\n", "pan: 2 is outside" },
        { "C4 - - -\n", "line 1: unknown word 'C4'" },
        { "tempo 30\nbar 16 8\nchannel c sine\npattern p c 64\n  C4 -\nsection s p\norder s s s s s s s s s "
          "s "
          "s s s s s s s s s s\n",
            "longer than ten minutes" },
    };
    for (const BadSource& bad : cases) {
        std::string message = parsedSong(bad.text);
        EXPECT_NE(message.find(bad.says), std::string::npos) << bad.text << "\nsaid: " << message;
    }
    EXPECT_EQ(parsedSong(pattern + "section s p+12\norder s s\n"), "");
}

TEST(SoundSources, DamagedCopiesOfTheRealSourcesParseOrFailCleanly)
{
    // Cut short, a byte changed, a line dropped: each either still parses or is
    // a BuildError, and nothing reads outside what it was given.
    ArtRandom random(2024);
    for (const char* name : { "effects.txt", "world1.txt", "world3.txt" }) {
        const std::string source = sourceText(name);
        // Catches a source that was not found, which would otherwise leave an empty text and no
        // valid position to damage.
        ASSERT_GT(source.size(), 1000u) << name;
        for (int round = 0; round < 150; ++round) {
            std::string damaged = source;
            size_t at = size_t(random.range(0, int(source.size()) - 1));
            switch (round % 3) {
            case 0:
                damaged.resize(at);
                break;
            case 1:
                // The literal has 15 characters, so index 15 is its closing NUL, still inside the
                // array. Keep the bound in step with the literal when changing it.
                damaged[at] = "#-+.|!~ \n0A9zbk"[random.range(0, 15)];
                break;
            default:
                // Removes the rest of the line from `at` and keeps its newline; on a newline
                // nothing goes. After the last newline find gives npos, and erase clamps the huge
                // count to the end of the text.
                damaged.erase(at, damaged.find('\n', at) - at);
            }
            // The message is ignored, since either outcome is fine. The test fails on a crash or
            // on an exception other than BuildError.
            if (std::string(name) == "effects.txt")
                parsedEffects(damaged);
            else
                parsedSong(damaged);
        }
    }
}

TEST(SoundSources, AnEffectOfASecondOrMoreStopsTheBuild)
{
    TempFolder folder;
    std::filesystem::create_directory("sound");
    // The note alone lasts 0.9 seconds; only with its release of 0.2 does it reach 1.1, so the
    // limit has to count the tail.
    writeFile("sound/effects.txt", std::string("effect long\n  sine notes A4 len 0.9 env 0 0 1 0.2\n"));
    try {
        buildSounds("sound");
        FAIL() << "no error";
    } catch (const BuildError& error) {
        EXPECT_NE(error.message.find("effect 'long' lasts a second or more"), std::string::npos)
            << error.message;
    }
}

TEST(SoundSynth, ATonesReleaseEndsInSilenceAndItsAttackStartsThere)
{
    for (Wave wave :
        { Wave::Square, Wave::Triangle, Wave::Saw, Wave::Sine, Wave::Noise, Wave::Pluck, Wave::Bell }) {
        Timbre timbre;
        timbre.wave = wave;
        timbre.envelope = { 0, 0.05, 0.6, 0.1 };
        std::vector<float> samples = renderTone(timbre, Tone { { { 0, 72 } }, false, 0.2, 1, 5 });
        // The release comes on top of the tone's length: 0.2 + 0.1 seconds at 22050 a second is
        // 6615 samples, give or take rounding.
        ASSERT_NEAR(double(samples.size()), 0.3 * 22050, 2) << int(wave);
        // The attack is 0 here, yet the first sample must still be near silence, because a jump at
        // the start is heard as a click.
        EXPECT_LT(std::abs(samples[0]), 0.05f) << int(wave);
        EXPECT_EQ(samples.back(), 0.0f) << int(wave);
        float loudest = 0;
        for (float s : samples)
            loudest = std::max(loudest, std::abs(s));
        // Without a lower bound a silent tone would pass the checks above.
        EXPECT_GT(loudest, 0.3f) << int(wave);
        EXPECT_LE(loudest, 1.5f) << int(wave);
    }
}

TEST(SoundSynth, ALoopCarriesTheTailsOfItsLastNotesOverItsStart)
{
    // One long note on the last step of a bar: its release must ring on over the
    // loop's first samples, so the two ends of the loop meet.
    Song song = parseSong(HEAD
            + "channel pad sine env 0.01 0 1 0.3\npattern p pad\n  . . . . . . . . . . . . . . . C5\n"
              "section s p\norder s\nloop\n",
        "test.txt");
    std::vector<float> stereo = renderSong(song, 1);
    // Two samples a frame, left then right. The length is one period exactly, so the tail has to
    // be mixed into the start and not appended.
    ASSERT_EQ(stereo.size(), 2 * periodFrames(song));
    size_t frames = stereo.size() / 2;
    auto left = [&](size_t frame) { return stereo[2 * frame]; };
    float nearby = 0;
    // Finds the largest change between neighbouring samples within 50 frames of either end. The
    // jump across the loop point is measured against it, so the test needs no fixed limit for a
    // tone's slope.
    for (size_t k = 1; k < 50; ++k)
        nearby = std::max(
            { nearby, std::abs(left(k) - left(k - 1)), std::abs(left(frames - k) - left(frames - k - 1)) });
    // If both ends were silent, the comparison below would hold for 0 and prove nothing.
    EXPECT_GT(nearby, 0.01f) << "the tail sounds on both sides of the loop point";
    EXPECT_LE(std::abs(left(0) - left(frames - 1)), nearby) << "the last sample runs on into the first";
}

TEST(SoundSynth, EveryDrumFadesOutAndAnUnknownOneIsSilent)
{
    // A std::string, because looping over the bare literal would also visit its closing NUL, which
    // is no drum.
    for (char key : std::string("kshotmc")) {
        ASSERT_TRUE(isDrum(key)) << key;
        std::vector<float> hit = renderDrum(key, 1, 0, 3);
        // Also guards front and back below, which need a hit that is not empty.
        ASSERT_GT(hit.size(), 500u) << key;
        EXPECT_EQ(hit.front(), 0.0f) << key;
        EXPECT_LT(std::abs(hit.back()), 1e-3f) << key;
    }
    EXPECT_FALSE(isDrum('x'));
    EXPECT_TRUE(renderDrum('x', 1, 0, 3).empty());
}

TEST(SoundWav, AWrittenEffectReadsBack)
{
    std::vector<int16_t> samples = { 0, 1, -1, 32766, -32766, 1234 };
    std::optional<WavSound> sound = readWav(encodeWav(samples, 22050, 1));
    // Has to stop the test here, since the lines below dereference the optional.
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->rate, 22050);
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->samples, samples);
}

TEST(SoundWav, DamagedFilesAreRefusedWithoutReadingPastThem)
{
    // The odd count matters: 41 samples are 82 bytes, which do not divide into the 4-byte frames
    // of two channels. With an even count that case would have no odd size to refuse.
    std::vector<uint8_t> good = encodeWav(std::vector<int16_t>(41, 7), 22050, 1);
    auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> file = good;
        std::copy(bytes.begin(), bytes.end(), file.begin() + std::ptrdiff_t(at));
        return file;
    };
    // The offsets assume the plain 44-byte head: format chunk size at 16, format at 20, channels
    // at 22, bits at 34, data size at 40. If encodeWav wrote another chunk before the data, they
    // would hit the wrong fields.
    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        { "not RIFF", patched(0, { 'R', 'I', 'F', 'X' }) },
        { "not WAVE", patched(8, { 'A', 'V', 'I', ' ' }) },
        { "a format chunk longer than the file", patched(16, { 0xFF, 0xFF, 0, 0 }) },
        { "a data chunk longer than the file", patched(40, { 0xFF, 0xFF, 0xFF, 0x7F }) },
        { "not PCM", patched(20, { 3, 0 }) },
        { "8-bit samples", patched(34, { 8, 0 }) },
        { "no channel", patched(22, { 0, 0 }) },
        { "data before its format", patched(12, { 'd', 'a', 't', 'a' }) },
        { "an odd data size for two channels", patched(22, { 2, 0 }) },
        { "only the head", std::vector<uint8_t>(good.begin(), good.begin() + 12) },
        { "nothing", {} },
    };
    for (const auto& [what, file] : cases)
        EXPECT_FALSE(readWav(file)) << what;
    // Every cut of the file: refused or read, never a read past the end.
    for (size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(readWav(std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(size))))
            << size;
}
