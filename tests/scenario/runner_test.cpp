// The headless runner is the ground of every scenario test: keys must land at the
// tick they name, a shot must show the picture of the tick it names, and the trace
// must follow the game frame by frame.
#include <fstream>
#include <gtest/gtest.h>
#include <map>

#include "platform/digest.h"
#include "platform/image_layout.h"
#include "platform/text.h"
#include "support/headless_run.h"
#include "support/test_support.h"

namespace
{

// The fingerprint the trace gives a page, worked out from a screenshot's rows.
std::string pageDigestOfShot(const std::string& file)
{
    std::vector<uint8_t> bmp = fileBytes(file);
    if (bmp.size() != SCREEN_BMP_SIZE)
        return "";
    std::vector<uint8_t> page;
    for (int row = SCREEN_HEIGHT - 1; row >= 0; --row) {
        auto start = bmp.begin() + SCREEN_BMP_PIXEL_OFFSET + row * SCREEN_WIDTH;
        page.insert(page.end(), start, start + SCREEN_WIDTH);
    }
    return hex64(digest64(page));
}

std::map<int, std::string> pageDigestsByTick(const std::string& traceFile)
{
    std::map<int, std::string> pages;
    std::ifstream trace(traceFile);
    for (std::string line; std::getline(trace, line);)
        pages[std::stoi(jsonField(line, "tick"))] = jsonField(line, "page");
    return pages;
}

} // namespace

TEST(Runner, AShotShowsThePictureOfTheTickItNames)
{
    TempFolder folder;
    copyGameFolder();
    // The menu's jumper moves every frame, so neighbouring ticks differ.
    HeadlessResult run = runHeadless("", "--ticks 60 --trace trace.jsonl --shot 36:a.bmp --shot 37:b.bmp");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    std::map<int, std::string> pages = pageDigestsByTick("trace.jsonl");
    ASSERT_NE(pages[36], pages[37]);
    EXPECT_EQ(pageDigestOfShot("a.bmp"), pages[36]);
    EXPECT_EQ(pageDigestOfShot("b.bmp"), pages[37]);
    for (int tick = 1; tick <= 60; ++tick)
        ASSERT_EQ(pages.count(tick), 1u) << "one trace line a frame; none at tick " << tick;
}

TEST(Runner, KeysAtTickZeroAreDownFromTheFirstFrame)
{
    TempFolder folder;
    copyGameFolder();
    HeadlessResult down = runHeadless("0 +Down\n1 -Down\n", "--ticks 60");
    EXPECT_EQ(jsonField(down.state, "selection"), "2") << "Down at tick 0 moved the cursor";
    EXPECT_NEAR(std::stof(jsonField(down.state, "cursorY")), 52.0f, 0.001f) << "one glide of 25 x 0.4";
    // Enter down from the start is the key that opened the menu: it must go up first.
    HeadlessResult held = runHeadless("0 +Enter\n30 -Enter\n", "--ticks 60");
    EXPECT_EQ(jsonField(held.state, "screen"), "menu");
    HeadlessResult pressed = runHeadless("0 +Enter\n30 -Enter\n40 +Enter\n41 -Enter\n", "--ticks 60");
    EXPECT_EQ(jsonField(pressed.state, "screen"), "intro");
}
