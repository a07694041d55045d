/*
 * Feeds short texts to IntReader and checks the integers it hands back one by one, through odd
 * separators, trailing junk, out-of-range numbers and exhausted input.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/int_reader.h"

TEST(IntReader, ValuesAndSeparators)
{
    struct Case {
        const char* text;
        std::vector<int32_t> values; // then every further value is 0
    };
    // An empty field counts as 0, so 1,,2 gives three values, while blanks around one comma add
    // none.
    const Case cases[] = {
        { "1,2,3", { 1, 2, 3 } },
        { "1 2\t3\n4", { 1, 2, 3, 4 } },
        { "1 , 2", { 1, 2 } },
        // Line structure means nothing: a comma may start the next line.
        { "1\n,2\n,3", { 1, 2, 3 } },
        { "1\r\n,2\r\n,3\r\n", { 1, 2, 3 } },
        { "1,\r\n2,\r\n3", { 1, 2, 3 } },
        { "1 \r\n , 2", { 1, 2 } },
        { "1,,2", { 1, 0, 2 } },
        { "12abc,-3x,+4", { 12, -3, 4 } },
        { "abc 5", { 0, 5 } },
        { "99999999999,-99999999999", { 2147483647, -2147483647 - 1 } },
        { "", {} },
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // The span borrows text's bytes and leaves out the terminating NUL.
        IntReader reader(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        for (int32_t want : c.values)
            EXPECT_EQ(reader.next(), want) << "'" << c.text << "'";
        // For the empty text this is the only read.
        EXPECT_EQ(reader.next(), 0) << "'" << c.text << "' has no more values";
    }
}
