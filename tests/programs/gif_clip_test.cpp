// A replay's clip, read back by ImageMagick, shows what the replay's screenshots
// show at the same ticks, for as long as its ticks last.
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

#include "support/headless_run.h"
#include "support/test_support.h"

namespace
{

bool hasImageMagick()
{
    return std::system("convert -version 2>/dev/null | grep -q ImageMagick") == 0;
}

std::string commandOutput(const std::string& command)
{
    EXPECT_EQ(std::system((command + " > out.txt").c_str()), 0) << command;
    return fileText("out.txt");
}

std::vector<int> numbers(const std::string& text)
{
    std::vector<int> found;
    std::istringstream in(text);
    for (int n = 0; in >> n;)
        found.push_back(n);
    return found;
}

// The picture as 8-bit RGB, through ImageMagick.
std::vector<uint8_t> rgb(const std::string& picture, const std::string& options = "")
{
    EXPECT_EQ(std::system(("convert " + picture + " " + options + " -depth 8 rgb:picture.rgb").c_str()), 0);
    return fileBytes("picture.rgb");
}

// A shot's pixels made `scale` times larger, each repeated.
std::vector<uint8_t> scaled(const std::vector<uint8_t>& shot, int scale)
{
    std::vector<uint8_t> out;
    for (int y = 0; y < 200 * scale; ++y)
        for (int x = 0; x < 320 * scale; ++x)
            for (int c = 0; c < 3; ++c)
                out.push_back(shot[size_t(((y / scale) * 320 + x / scale) * 3 + c)]);
    return out;
}

// Stage 1 from the menu, a walk each way, back to the menu and QUIT.
std::string playedKeys()
{
    std::string keys = tap(40, "Enter") + tap(100, "Enter") + hold(130, 230, "Left") + hold(230, 360, "Right")
        + tap(400, "Esc") + tap(420, "Y");
    for (int press = 0; press < 5; ++press)
        keys += tap(460 + 30 * press, "Down");
    return keys + tap(620, "Enter");
}

class GifClip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        copyGameFolder();
        HeadlessResult recorded = runHeadless(playedKeys(), "--ticks 3000 --record game.rec");
        ASSERT_EQ(recorded.status, 0) << recorded.stderrText;
    }
    TempFolder folder;
};

} // namespace

TEST_F(GifClip, FramesAreTheShotsOfTheirTicksAndTheClipLastsItsTicks)
{
    if (!hasImageMagick())
        GTEST_SKIP() << "needs ImageMagick (scripts/ensure-packages test)";
    // The intro and the walk. A changed tick starts a frame, but one of every
    // three (tick - from = 2, 5, 8 ...), which comes 1/100 s after the last. Twice
    // the size, only the walk's start: four times the pixels to decode.
    struct Clip {
        int scale, from, to;
        std::vector<int> ticks;
    };
    for (const Clip& clip : { Clip { 1, 90, 390, { 90, 91, 102, 130, 199, 250, 301, 360, 390 } },
             Clip { 2, 90, 200, { 90, 91, 102, 130, 199 } } }) {
        const int scale = clip.scale, from = clip.from, to = clip.to;
        const std::vector<int>& ticks = clip.ticks;
        SCOPED_TRACE("scale " + std::to_string(scale));
        std::string shots;
        for (int tick : ticks)
            shots += " --shot " + std::to_string(tick) + ":shot" + std::to_string(tick) + ".bmp";
        HeadlessResult run = replayHeadless("game.rec",
            "--gif clip.gif --from " + std::to_string(from) + " --to " + std::to_string(to) + " --scale "
                + std::to_string(scale) + shots);
        ASSERT_EQ(run.status, 0) << run.stderrText;

        std::vector<int> delays = numbers(commandOutput("identify -format '%T ' clip.gif"));
        std::vector<int> sizes = numbers(commandOutput("identify -format '%w %h ' clip.gif"));
        ASSERT_GT(delays.size(), size_t(to - from) / 3);
        int total = 0;
        for (int delay : delays) {
            total += delay;
            EXPECT_GE(delay, 2);
        }
        EXPECT_EQ(total, ((to + 1 - from) * 5 + 1) / 3) << "centiseconds";
        EXPECT_EQ(sizes[0], 320 * scale);
        int least = sizes[0] * sizes[1];
        for (size_t i = 2; i + 1 < sizes.size(); i += 2)
            least = std::min(least, sizes[i] * sizes[i + 1]);
        EXPECT_LT(least, 320 * 200 * scale * scale / 4) << "a frame is only what changed";

        std::vector<uint8_t> frames = rgb("clip.gif", "-coalesce");
        const size_t frameBytes = size_t(320 * 200 * 3 * scale * scale);
        ASSERT_EQ(frames.size(), frameBytes * delays.size());
        for (int tick : ticks) {
            int at = ((tick - from) * 5 + 1) / 3, frame = 0;
            for (int start = delays[0]; start <= at; start += delays[size_t(++frame)]) { }
            std::vector<uint8_t> shown(frames.begin() + long(frameBytes * size_t(frame)),
                frames.begin() + long(frameBytes * size_t(frame + 1)));
            EXPECT_TRUE(shown == scaled(rgb("shot" + std::to_string(tick) + ".bmp"), scale))
                << "tick " << tick << ", frame " << frame;
        }
    }
}

// Not written: a clip past the replay's end, a file too large for the disk.
TEST_F(GifClip, AClipNotWrittenIsNamed)
{
    HeadlessResult late = replayHeadless("game.rec", "--gif late.gif --from 5000");
    EXPECT_EQ(late.status, 4);
    EXPECT_NE(
        late.stderrText.find("/late.gif' was not written: the replay ended at tick "), std::string::npos)
        << late.stderrText;
    std::string command = "trap '' XFSZ; ulimit -f 64; exec " NIBLO_HEADLESS
                          " --data game --replay game.rec --gif full.gif 2> err.txt > /dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 4);
    EXPECT_NE(fileText("err.txt").find("--gif: cannot write '"), std::string::npos) << fileText("err.txt");
    EXPECT_NE(fileText("err.txt").find("full.gif': File too large"), std::string::npos)
        << fileText("err.txt");
}
