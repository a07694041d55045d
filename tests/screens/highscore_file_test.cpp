#include <gtest/gtest.h>

#include "screens/highscore_file.h"
#include "screens/highscore_key.h"
#include "screens/text_fields.h"
#include "support/test_support.h"

TEST(HighscoreFile, ScrambleWalksTheKeyFromItsFirstLetterInEveryField)
{
    std::string text = "ABCDEFGHI";
    scrambleField(text);
    for (size_t i = 0; i < text.size(); ++i)
        EXPECT_EQ(uint8_t(text[i]), uint8_t('A' + i + HIGHSCORE_KEY[i % 7])) << "byte " << i;
    EXPECT_EQ(uint8_t(text[7]), uint8_t('H' + HIGHSCORE_KEY[0])) << "the 8th byte uses key letter 1 again";
    unscrambleField(text);
    EXPECT_EQ(text, "ABCDEFGHI");
}

TEST(HighscoreFile, NamesWithSeparatorsSurviveAWriteAndARead)
{
    TempFolder folder;
    std::array<std::string, 4> names = { "A, B", "\"Q\" ", "  LEAD", "1500" };
    writeFile("hs.DAT", encodeHighscoreFile(names, { 9000, 1500, 20, 0 }));
    std::vector<uint8_t> bytes = fileBytes("hs.DAT");
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[bytes.size() - 2], '\r');
    EXPECT_EQ(bytes.back(), '\n');
    std::array<std::string, 8> fields = readHighscoreFile("hs.DAT");
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(fields[size_t(k)], names[size_t(k)]);
    EXPECT_EQ(fields[4], "9000");
    EXPECT_EQ(fields[7], "0");
    // The same text scrambles the same way on any line: name 4 equals score 2.
    std::string text(bytes.begin(), bytes.end());
    size_t line4 = 0, line6 = 0;
    for (int i = 0; i < 3; ++i)
        line4 = text.find("\r\n", line4) + 2;
    for (int i = 0; i < 5; ++i)
        line6 = text.find("\r\n", line6) + 2;
    EXPECT_EQ(text.substr(line4, 4), text.substr(line6, 4));
}

TEST(TextFields, ReadingRules)
{
    std::string text = "  plain , next\r\n\r\n\"quoted, with \"\" marks\"  ,tail \"q\"\n"
        + std::string(1030, 'x') + "\n\"" + std::string(1030, 'y') + "\",z\n\"open quote\nlast";
    TextFieldReader reader(std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(reader.readTextField(), "plain ");
    EXPECT_EQ(reader.readTextField(), "next");
    EXPECT_EQ(reader.readTextField(), "quoted, with ") << "blank lines are skipped; quotes keep commas";
    EXPECT_EQ(reader.readTextField(), " marks") << "a doubled quote opens a new quoted field";
    EXPECT_EQ(reader.readTextField(), "tail \"q\"") << "a quote after the first character is ordinary";
    EXPECT_EQ(reader.readTextField(), std::string(1024, 'x'));
    EXPECT_EQ(reader.readTextField(), std::string(6, 'x')) << "the rest of a long line is the next field";
    EXPECT_EQ(reader.readTextField(), std::string(1024, 'y')) << "a quoted field ends after 1024 too";
    EXPECT_EQ(reader.readTextField(), std::string(6, 'y') + "\"") << "and the rest of its line follows";
    EXPECT_EQ(reader.readTextField(), "z");
    EXPECT_EQ(reader.readTextField(), "open quote") << "a line end ends a quoted field";
    EXPECT_EQ(reader.readTextField(), "last");
    EXPECT_EQ(reader.readTextField(), "");
}

TEST(TextFields, ScoreTexts)
{
    struct Case {
        const char* text;
        int32_t score;
    };
    const Case cases[] = { { "1500", 1500 }, { "", 0 }, { "abc", 0 }, { "12abc", 12 }, { "-40", -40 },
        { "2.5", 2 }, { "3.5", 4 }, { "0x10", 0 }, { "99999999999", 2147483647 } };
    for (const Case& c : cases)
        EXPECT_EQ(scoreOfText(c.text), c.score) << c.text;
}
