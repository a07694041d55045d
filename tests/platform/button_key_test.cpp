#include <gtest/gtest.h>

#include "platform/button_key.h"

// Each script: P a turn of the browser's after a press, T one without, 1 and 0
// the game reading the key and the answer it must get.
TEST(ButtonKey, APressIsDownUntilSeenAndATurnHasPassed)
{
    const std::pair<const char*, const char*> cases[] = {
        { "T0", "no press, never down" },
        { "P11T0", "down for every read until a turn after one" },
        { "PTT1T0", "a press no one read yet waits for its read" },
        { "P1P0T1T0", "a press while the last is seen comes after a turn up" },
        { "PP1T0T1", "a press in each of two turns before a read is two" },
    };
    for (const auto& [script, what] : cases) {
        ButtonKey key;
        std::string answers;
        for (const char* step = script; *step; ++step) {
            if (*step == 'P' || *step == 'T')
                key.turn(*step == 'P');
            else
                answers += key.down() ? '1' : '0';
        }
        std::string expected;
        for (const char* step = script; *step; ++step)
            if (*step == '0' || *step == '1')
                expected += *step;
        EXPECT_EQ(answers, expected) << script << ": " << what;
    }
}
