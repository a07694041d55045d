/*
 * Checks how the highscore table travels to disk and back, from the scrambling of one field up to
 * the whole file. A table is four names followed by four scores, one scrambled field to a line,
 * and it reads back as eight strings in that order. The reader that splits text into fields is
 * tested on its own, since its treatment of blanks, quotes and line ends decides what a name may
 * contain. The write tests make a write fail in two ways and compare the file's bytes with those
 * from before. Tests that touch the disk open a temporary folder first.
 */
#include <gtest/gtest.h>

#include "screens/highscore_file.h"
#include "screens/highscore_key.h"
#include "screens/text_fields.h"
#include "support/test_support.h"

TEST(HighscoreFile, ScrambleWalksTheKeyFromItsFirstLetterInEveryField)
{
    // Nine letters are two more than the key's seven, so the walk has to start over within the
    // field.
    std::string text = "ABCDEFGHI";
    scrambleField(text);
    for (size_t i = 0; i < text.size(); ++i)
        EXPECT_EQ(uint8_t(text[i]), uint8_t('A' + i + HIGHSCORE_KEY[i % 7])) << "byte " << i;
    EXPECT_EQ(uint8_t(text[7]), uint8_t('H' + HIGHSCORE_KEY[0])) << "the 8th byte uses key letter 1 again";
    unscrambleField(text);
    EXPECT_EQ(text, "ABCDEFGHI");

    // Every printable character at every key letter lands in 129..248, so no
    // scrambled byte is ever a blank, a comma, a quote or a line end.
    std::string printable;
    // Seven copies in a row put each character under each of the seven key letters, wherever the
    // run happens to begin.
    for (int c = 32; c <= 126; ++c)
        printable += std::string(7, char(c));
    std::string scrambled = printable;
    scrambleField(scrambled);
    // The bounds hold only while every key letter lies in 97..122: 32 + 97 = 129 and 126 + 122 =
    // 248. The casts matter because a plain char may be signed and these bytes are above 127.
    for (char b : scrambled) {
        EXPECT_GE(uint8_t(b), 129);
        EXPECT_LE(uint8_t(b), 248);
    }
    unscrambleField(scrambled);
    EXPECT_EQ(scrambled, printable);
}

TEST(HighscoreFile, NamesWithSeparatorsSurviveAWriteAndARead)
{
    TempFolder folder;
    // A comma, quotes with a trailing blank, leading blanks, and digits that match the second
    // score: each would be cut, trimmed or confused if it were stored as plain text.
    std::array<std::string, 4> names = { "A, B", "\"Q\" ", "  LEAD", "1500" };
    writeFile("hs.DAT", encodeHighscoreFile(names, { 9000, 1500, 20, 0 }));
    std::vector<uint8_t> bytes = fileBytes("hs.DAT");
    // Stops the test here, as the index size - 2 below would wrap around on a shorter file.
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
    // Skipping three line ends reaches the fourth line, and skipping five reaches the sixth, which
    // is the second score after four names. The search is reliable because no scrambled byte looks
    // like a line end.
    size_t line4 = 0, line6 = 0;
    for (int i = 0; i < 3; ++i)
        line4 = text.find("\r\n", line4) + 2;
    for (int i = 0; i < 5; ++i)
        line6 = text.find("\r\n", line6) + 2;
    EXPECT_EQ(text.substr(line4, 4), text.substr(line6, 4));
}

TEST(TextFields, ReadingRules)
{
    // Blanks before a field are dropped but those after an unquoted one stay, hence "plain "
    // below. After a closing quote, the blanks and the comma are passed over before the next field
    // starts.
    std::string text
        = "  plain , next\r\n\r\n\"quoted, with \"\" marks\"  ,tail \"q\"\ncr\ronly\n\"open quote\nlast";
    TextFieldReader reader(std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(reader.readTextField(), "plain ");
    EXPECT_EQ(reader.readTextField(), "next");
    EXPECT_EQ(reader.readTextField(), "quoted, with ") << "blank lines are skipped; quotes keep commas";
    EXPECT_EQ(reader.readTextField(), " marks") << "a doubled quote opens a new quoted field";
    EXPECT_EQ(reader.readTextField(), "tail \"q\"") << "a quote after the first character is ordinary";
    EXPECT_EQ(reader.readTextField(), "cr") << "a CR alone ends a line too";
    EXPECT_EQ(reader.readTextField(), "only");
    EXPECT_EQ(reader.readTextField(), "open quote") << "a line end ends a quoted field";
    EXPECT_EQ(reader.readTextField(), "last");
    // The end of the text reads as an empty string, the same value an empty field gives.
    EXPECT_EQ(reader.readTextField(), "");
}

TEST(TextFields, AFieldEndsAfter1024CharactersAndTheRestOfItsLineIsTheNextField)
{
    struct Case {
        std::string open, close;
        size_t length;
        std::vector<std::string> fields; // then the end of the text
    };
    const std::string a1023(1023, 'a'), a1024(1024, 'a');
    // At 1025 quoted letters the field is cut at 1024 and the next starts at the last letter, so
    // the closing quote is no longer a first character and stays in the text. With 1023 letters
    // and a comma inside the quotes, the comma is character 1024 and still belongs to the field.
    const Case cases[] = {
        { "", ",X", 1023, { a1023, "X" } },
        { "", ",X", 1024, { a1024, "X" } }, // the comma ends the field before the limit does
        { "", ",X", 1025, { a1024, "a", "X" } },
        { "", "\r\nX", 1024, { a1024, "X" } },
        { "\"", "\",X", 1023, { a1023, "X" } },
        { "\"", "\",X", 1024, { a1024, "X" } }, // the closing quote ends it before the limit does
        { "\"", "\",X", 1025, { a1024, "a\"", "X" } },
        { "\"", ",X\"", 1023, { a1023 + ",", "X\"" } },
        { "\"", ",X\"", 1024, { a1024, "", "X\"" } }, // the comma past the limit is the next field's
        { "\"", ",X\"", 1025, { a1024, "a", "X\"" } },
        { "\"", "\r\nX", 1024, { a1024, "X" } },
    };
    for (const Case& c : cases) {
        std::string text = c.open + std::string(c.length, 'a') + c.close;
        TextFieldReader reader(std::vector<uint8_t>(text.begin(), text.end()));
        for (const std::string& field : c.fields)
            EXPECT_EQ(reader.readTextField(), field) << c.open << c.length << testing::PrintToString(c.close);
        // One read more than the listed fields, to show that nothing is left over.
        EXPECT_EQ(reader.readTextField(), "") << c.open << c.length << testing::PrintToString(c.close);
    }
}

TEST(TextFields, ScoreTexts)
{
    struct Case {
        const char* text;
        int32_t score;
    };
    // Reading stops at the first character that does not fit, so 0x10 gives 0. Halves go to the
    // even neighbour, 2.5 to 2 and 3.5 to 4, and a number too large stops at the highest 32-bit
    // value.
    const Case cases[] = { { "1500", 1500 }, { "", 0 }, { "abc", 0 }, { "12abc", 12 }, { "-40", -40 },
        { "2.5", 2 }, { "3.5", 4 }, { "0x10", 0 }, { "99999999999", 2147483647 } };
    for (const Case& c : cases)
        EXPECT_EQ(scoreOfText(c.text), c.score) << c.text;
}

namespace
{

// A disk that fills up half-way through the file.
size_t writeHalfThenFail(const void* data, size_t size, size_t count, std::FILE* file)
{
    // Returns fewer items than asked for, which is how fwrite reports a failure, after some bytes
    // have already reached the file.
    return std::fwrite(data, size, count / 2, file);
}

} // namespace

TEST(HighscoreFile, AFailedWriteLeavesTheOldFileWhole)
{
    TempFolder folder;
    std::filesystem::create_directory("data");
    HighscoreNames names = { "ANN", "BOB", "CY", "DI" };
    ASSERT_TRUE(writeHighscoreFile(names, { 400, 300, 200, 100 }));
    std::vector<uint8_t> before = fileBytes(HIGHSCORE_FILE);
    EXPECT_EQ(before, encodeHighscoreFile(names, { 400, 300, 200, 100 }));

    // The table goes to a .part file first, so a write that breaks off half-way never touches the
    // old one. The partial file must be gone afterwards.
    EXPECT_FALSE(writeHighscoreFile(
        { "NEW", "ANN", "BOB", "CY" }, { 900, 400, 300, 200 }, HIGHSCORE_FILE, writeHalfThenFail));
    EXPECT_EQ(fileBytes(HIGHSCORE_FILE), before) << "a full disk";
    EXPECT_FALSE(std::filesystem::exists(std::string(HIGHSCORE_FILE) + ".part"));

    // Even root cannot open a file where a folder stands.
    std::filesystem::create_directory(std::string(HIGHSCORE_FILE) + ".part");
    // This time the usual writer is used, and it is the opening of the .part file that fails.
    EXPECT_FALSE(writeHighscoreFile({ "NEW", "ANN", "BOB", "CY" }, { 900, 400, 300, 200 }));
    EXPECT_EQ(fileBytes(HIGHSCORE_FILE), before) << "a place that cannot be written";
}

TEST(HighscoreFile, AnEmptyNameReadsBackInItsOwnPlace)
{
    TempFolder folder;
    std::filesystem::create_directory("data");
    // The reader skips blank lines, so an empty name written as one would let BOB move up into the
    // first place.
    ASSERT_TRUE(writeHighscoreFile({ "", "BOB", "", "" }, { 0, 300, 0, 0 }));
    std::array<std::string, HIGHSCORE_FIELDS> fields = readHighscoreFile();
    const std::array<std::string, HIGHSCORE_FIELDS> expected = { "", "BOB", "", "", "0", "300", "0", "0" };
    EXPECT_EQ(fields, expected);
}

TEST(HighscoreFile, MissingOrShortFilesReadAsEmptyFields)
{
    TempFolder folder;
    EXPECT_EQ(readHighscoreFile(), (std::array<std::string, HIGHSCORE_FIELDS> {}));
    std::string one = "A";
    scrambleField(one);
    // The field is scrambled by hand because reading unscrambles it. One name and a blank line
    // leave the other seven fields empty.
    writeFile(HIGHSCORE_FILE, one + "\r\n\r\n");
    std::array<std::string, HIGHSCORE_FIELDS> fields = readHighscoreFile();
    EXPECT_EQ(fields[0], "A");
    for (size_t k = 1; k < fields.size(); ++k)
        EXPECT_EQ(fields[k], "") << k;
}
