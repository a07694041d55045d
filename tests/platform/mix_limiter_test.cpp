// The window's mix at its loudest: the shipped effects and themes added as
// SDL_mixer adds them (16 bits, each sum clipped), then the limiter.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "platform/binary_io.h"
#include "platform/mix_limiter.h"
#include "sound/wav_file.h"
#include "support/decoded_music.h"
#include "support/test_support.h"

namespace
{

constexpr int RATE = 44100;
constexpr int FULL = 32767;

const std::vector<std::string> EFFECTS
    = { "eat", "eat2", "eat3", "eat4", "bounce-brown", "bounce-blue", "bounce-yellow", "step-off", "fall",
          "bite", "death", "pickup-appears", "pickup-skip", "pickup-500", "pickup-1000", "pickup-slow",
          "pickup-life", "stage-clear", "menu-cursor", "menu-select", "grid-letter", "highscore-entered" };
const std::vector<std::string> THEMES
    = { "menu", "world1", "world2", "world3", "ending", "stage-card", "game-over" };

// An effect at the mixer's rate in both channels: each frame twice, which keeps
// its peaks where a smoother doubling might round them off.
std::vector<int16_t> effectAtMixRate(const std::string& name)
{
    std::optional<WavSound> sound = readWav(readFileBytes(gameFile("data/sound/" + name + ".wav")));
    EXPECT_TRUE(sound && sound->channels == 1 && sound->rate * 2 == RATE) << name;
    std::vector<int16_t> out;
    if (sound)
        for (int16_t s : sound->samples)
            out.insert(out.end(), 4, s);
    return out;
}

int peakOf(const std::vector<int16_t>& pcm, size_t* at = nullptr)
{
    size_t best = 0;
    for (size_t i = 0; i < pcm.size(); ++i)
        if (std::abs(pcm[i]) > std::abs(pcm[best]))
            best = i;
    if (at)
        *at = best;
    return pcm.empty() ? 0 : std::abs(pcm[best]);
}

// SDL_MixAudioFormat for signed 16-bit: the source scaled by volume/128, added,
// the sum clipped. Counts the clipped sums.
int mixInto(std::vector<int16_t>& mix, const std::vector<int16_t>& source, size_t at, int volume)
{
    int clipped = 0;
    for (size_t i = 0; i < source.size() && at + i < mix.size(); ++i) {
        int sum = mix[at + i] + source[i] * volume / 128;
        clipped += sum > FULL || sum < -FULL - 1;
        mix[at + i] = int16_t(std::clamp(sum, -FULL - 1, FULL));
    }
    return clipped;
}

int atFullScale(const std::vector<int16_t>& pcm)
{
    return int(std::count_if(pcm.begin(), pcm.end(), [](int16_t s) { return s >= FULL || s <= -FULL; }));
}

struct Busiest {
    std::vector<int16_t> music;
    std::vector<std::vector<int16_t>> effects;
    std::vector<size_t> starts; // where each effect starts so that its peak lands on the music's
};

// The loudest theme under the eight loudest effects (one a channel), every peak
// on the same sample: no frame of play can start more at once.
Busiest busiest()
{
    Busiest out;
    for (const std::string& theme : THEMES) {
        Decoded piece = decodeOgg(gameFile("data/sound/" + theme + ".ogg"));
        EXPECT_EQ(piece.rate, RATE) << theme;
        if (peakOf(piece.pcm) > peakOf(out.music))
            out.music = piece.pcm;
    }
    for (const std::string& name : EFFECTS)
        out.effects.push_back(effectAtMixRate(name));
    std::sort(out.effects.begin(), out.effects.end(),
        [](const auto& a, const auto& b) { return peakOf(a) > peakOf(b); });
    out.effects.resize(MIX_EFFECT_CHANNELS);
    size_t musicPeak = 0;
    peakOf(out.music, &musicPeak);
    for (const auto& effect : out.effects) {
        size_t peak = 0;
        peakOf(effect, &peak);
        // Both channels of the effect's frame on the music's, left on left.
        size_t start = (musicPeak - musicPeak % 2) - (peak - peak % 2);
        out.starts.push_back(start);
    }
    return out;
}

} // namespace

TEST(WindowMix, TheBusiestFrameOverTheLoudestThemeNeverReachesFullScale)
{
    Busiest b = busiest();
    ASSERT_FALSE(b.music.empty());

    // As it was: every channel at full level, no limiter.
    std::vector<int16_t> plain = b.music;
    int clippedPlain = 0;
    for (size_t k = 0; k < b.effects.size(); ++k)
        clippedPlain += mixInto(plain, b.effects[k], b.starts[k], 128);
    EXPECT_GT(atFullScale(plain), 0) << "the case is no longer a loud one";

    // The window's: channels at the headroom's level, the limiter after them.
    std::vector<int16_t> mix(b.music.size());
    int clipped = mixInto(mix, b.music, 0, 128 / MIX_HEADROOM);
    for (size_t k = 0; k < b.effects.size(); ++k)
        clipped += mixInto(mix, b.effects[k], b.starts[k], 128 / MIX_HEADROOM);
    EXPECT_EQ(clipped, 0) << "the mixer clipped a sum before the limiter saw it";
    MixLimiter limiter(RATE);
    limiter.setVolume(100);
    limiter.process(mix);
    EXPECT_EQ(atFullScale(mix), 0);
    EXPECT_LE(peakOf(mix), int(MixLimiter::CEILING * 32768) + 1);
    // The held peak is still the loudest moment, not a dip.
    EXPECT_GT(peakOf(mix), int(0.8 * 32768));
}

TEST(WindowMix, HalfVolumeSoundsAsItDidWithoutTheLimiter)
{
    // A bite and a death over the world's theme: at 50 % the old mix (channels at
    // 64 of 128) and the new one differ by the rounding of the smaller level only.
    Decoded theme = decodeOgg(gameFile("data/sound/world1.ogg"));
    ASSERT_FALSE(theme.pcm.empty());
    std::vector<int16_t> music(
        theme.pcm.begin(), theme.pcm.begin() + std::min<size_t>(theme.pcm.size(), 4 * RATE));
    const std::vector<std::pair<std::string, size_t>> effects = { { "bite", RATE }, { "death", RATE + 600 } };
    std::vector<int16_t> oldHalf(music.size()), now(music.size());
    mixInto(oldHalf, music, 0, 64);
    mixInto(now, music, 0, 128 / MIX_HEADROOM);
    for (const auto& [name, at] : effects) {
        mixInto(oldHalf, effectAtMixRate(name), at, 64);
        mixInto(now, effectAtMixRate(name), at, 128 / MIX_HEADROOM);
    }
    MixLimiter limiter(RATE);
    limiter.setVolume(50);
    limiter.process(now);
    int most = 0;
    for (size_t i = 0; i < now.size(); ++i)
        most = std::max(most, std::abs(now[i] - oldHalf[i]));
    // Each source rounded under one step at 1/8 level, four steps once made up at
    // 50 %, and under one at the old level: two sources, under ten steps.
    EXPECT_LT(most, 10) << "of " << peakOf(oldHalf);
}

TEST(WindowMix, TheLimiterHoldsAPeakAndLetsGoOfItWithinAQuarterSecond)
{
    // A tone that the headroom's gain would take past full scale, then a quiet one.
    std::vector<int16_t> pcm(2 * RATE);
    for (size_t n = 0; n < pcm.size() / 2; ++n) {
        double level = n < size_t(RATE / 10) ? 2.0 : 0.05;
        int16_t s
            = int16_t(std::lround(level / MIX_HEADROOM * 32767 * std::sin(2 * 3.14159265 * 440 * n / RATE)));
        pcm[2 * n] = pcm[2 * n + 1] = s;
    }
    std::vector<int16_t> quietIn(pcm.end() - RATE / 2, pcm.end());
    MixLimiter limiter(RATE);
    limiter.process(pcm);
    EXPECT_LE(peakOf(std::vector<int16_t>(pcm.begin(), pcm.begin() + RATE / 5)),
        int(MixLimiter::CEILING * 32768) + 1);
    // The last half second: the quiet tone at the headroom's gain again, whole.
    std::vector<int16_t> quietOut(pcm.end() - RATE / 2, pcm.end());
    for (size_t i = 0; i < quietOut.size(); ++i)
        ASSERT_NEAR(quietOut[i], quietIn[i] * MIX_HEADROOM, MIX_HEADROOM + 1) << i;
    // Volume 0 is silence.
    limiter.setVolume(0);
    limiter.process(pcm);
    EXPECT_EQ(peakOf(pcm), 0);
}
